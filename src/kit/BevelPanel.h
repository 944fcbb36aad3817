#pragma once

#include <QColor>
#include <QWidget>

// A panel: a fill colour, an outer and an inner 1-pixel bevel, and a caption centred inside.
class BevelPanel : public QWidget
{
    Q_OBJECT
public:
    enum class Bevel { None, Lowered, Raised };

    explicit BevelPanel(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    Bevel outerBevel() const { return m_outer; }
    void setBevelOuter(Bevel bevel);
    Bevel innerBevel() const { return m_inner; }
    void setBevelInner(Bevel bevel);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // The area inside the bevels.
    QRect innerRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Fill, bevels and caption: what every panel paints before its own content.
    void paintPanel(QPainter &painter);

private:
    QColor m_color;
    Bevel m_outer = Bevel::Raised;
    Bevel m_inner = Bevel::None;
    QString m_caption;
};
