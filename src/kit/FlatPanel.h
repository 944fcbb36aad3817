#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

// A flat panel: a plain fill (or none, when transparent, so that what lies behind shows through) with an
// optional crisp 1-pixel border.
class FlatPanel : public QWidget
{
    Q_OBJECT
public:
    explicit FlatPanel(QWidget *parent = nullptr);

    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    QColor color() const { return m_color; } // the fill, the face colour unless set
    void setColor(const QColor &color);
    QColor borderColor() const { return m_border; } // an invalid colour: no border
    void setBorderColor(const QColor &color);

    // A mouse button pressed on the panel itself (or on a child that leaves the mouse alone).
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_transparent = false;
    QColor m_color;
    QColor m_border;
};
