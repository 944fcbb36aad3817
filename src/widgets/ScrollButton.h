#pragma once

#include <QWidget>
#include <functional>

class QTimer;

// A square arrow button of an item list that scrolls it a step when pressed and every 200 ms while held.
class ScrollButton : public QWidget
{
    Q_OBJECT
public:
    enum Direction { Up, Down };
    ScrollButton(Direction direction, QWidget *parent);

    Direction direction() const { return m_direction; }
    bool isDown() const { return m_down; } // shown pressed
    // One step; raised at the press and at every repeat.
    std::function<void()> onClicked;
    // The pointer came onto the button (no item is hot under it).
    std::function<void()> onEntered;
    // The 200 ms repeat: another step while the button is held with the pointer over it.
    void repeatTick();
    static constexpr int kRepeatInterval = 200;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void release();

    Direction m_direction;
    QTimer *m_repeat;
    bool m_held = false;
    bool m_down = false;
};
