#pragma once

#include "kit/KitForm.h"

#include <QColor>
#include <QRegion>

// A borderless balloon window: a rounded body with a beak on its left side, filled and outlined with 1-pixel
// lines. The shape is the window's mask, so it holds without a compositor. Dragging the body (or any child
// that leaves the mouse alone, such as a label) moves the window.
class BalloonForm : public KitForm
{
    Q_OBJECT
public:
    BalloonForm(const QString &name, QSize clientSize, QWidget *parent = nullptr);

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &color);
    QColor outlineColor() const { return m_outline; }
    void setOutlineColor(const QColor &color);

    // The area inside the body where children belong, clear of the beak and the rounded corners.
    QRect bodyRect() const;
    // The window's shape (its mask) and the pixels of its outline.
    QRegion shape() const { return m_shape; }
    QRegion outline() const { return m_outlineRegion; }

    static constexpr int kBeakWidth = 14;   // from the beak's tip to the body's left edge
    static constexpr int kBeakTipY = 34;    // the tip's height: the beak points down and to the left
    static constexpr int kBeakBaseTop = 12; // where the beak leaves the body's left edge
    static constexpr int kBeakBaseBottom = 30;
    static constexpr int kCornerRadius = 10;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void rebuildShape();

    QColor m_fill;
    QColor m_outline = Qt::black;
    QRegion m_shape;
    QRegion m_outlineRegion;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
