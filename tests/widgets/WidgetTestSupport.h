#pragma once

#include "base/AnsiText.h"
#include "widgets/ItemList.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <string>
#include <vector>

// Mouse events sent straight to a control, with the modifiers a test asks for (Ctrl during a drag).
inline void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    Qt::MouseButtons buttons = Qt::NoButton;
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        buttons = button;
    else if (type == QEvent::MouseMove)
        buttons = button;
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

inline void press(QWidget *w, QPoint pos, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    sendMouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, m);
}
inline void moveHeld(QWidget *w, QPoint pos, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    sendMouse(w, QEvent::MouseMove, pos, Qt::LeftButton, m);
}
inline void moveFree(QWidget *w, QPoint pos)
{
    sendMouse(w, QEvent::MouseMove, pos, Qt::NoButton);
}
inline void release(QWidget *w, QPoint pos, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    sendMouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, m);
}

// A turn of the mouse wheel over a control: 120 is one notch, positive away from the user.
inline void turnWheel(QWidget *widget, QPoint pos, int delta)
{
    QWheelEvent event(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// A list whose items are 16 pixels high whatever the font: with ItemSpace 6 the pitch is 22.
class FixedList : public ItemList
{
public:
    explicit FixedList(QWidget *parent = nullptr) : ItemList(parent) {}
    int boundsHeight = 16;

protected:
    int itemHeight(const ItemListItem &) const override { return boundsHeight; }
};

inline void addItems(ItemList &list, std::initializer_list<const char *> captions)
{
    for (const char *caption : captions)
        list.addItem()->setCaption(caption);
}

inline std::vector<std::string> captionsOf(const ItemList &list)
{
    std::vector<std::string> captions;
    for (int i = 0; i < list.count(); ++i)
        captions.push_back(list.item(i)->caption());
    return captions;
}

// A shown top-level window holding the controls of a test.
struct TestWindow {
    QWidget window;
    TestWindow(int width = 400, int height = 500) { window.setGeometry(100, 100, width, height); }
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};
