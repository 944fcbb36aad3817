#pragma once

#include <QColor>
#include <QWidget>

// A one-line caption drawn in a horizontal two-colour gradient running across the text from its left end to
// its right end.
class GradientLabel : public QWidget
{
    Q_OBJECT
public:
    GradientLabel(const QString &text, const QColor &from, const QColor &to, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor fromColor() const { return m_from; }
    QColor toColor() const { return m_to; }
    void setColors(const QColor &from, const QColor &to);
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_from;
    QColor m_to;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
