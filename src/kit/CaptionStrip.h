#pragma once

#include <QWidget>

// The caption strip drawn inside the top of a borderless window: the title with minimise, maximise and close
// buttons. Dragging the strip moves the window; the close button closes it.
class CaptionStrip : public QWidget
{
    Q_OBJECT
public:
    explicit CaptionStrip(QWidget *window);

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    enum class Button { None, Minimize, Maximize, Close };
    QRect buttonRect(Button button) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Button buttonAt(QPoint pos) const;
    void activate(Button button);

    QString m_title;
    Button m_hot = Button::None;
    Button m_pressed = Button::None;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
