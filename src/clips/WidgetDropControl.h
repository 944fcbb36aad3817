#pragma once

// A widget as the control a text drop target is registered on: Qt's drag-and-drop events (XDND between
// programs) of the widget and of every widget inside it feed the target.

#include "clips/TextDropTarget.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

class QDropEvent;
class QMimeData;

// One per widget: a second target registered on the same widget is refused.
//
// The registered widget and all widgets inside it (also ones added later) get acceptDrops and an event
// filter, so a drop over a list inside the control reaches the target. Moving between widgets inside the
// control is one drag over one target: Qt's leave-and-enter pair is merged into a drag-over. Drags started
// inside this program that carry no text (a list's own item drags) are left to the widgets.
class WidgetDropControl : public QObject, public TextDropTarget::Control
{
    Q_OBJECT
public:
    static std::shared_ptr<WidgetDropControl> of(QWidget *widget);
    ~WidgetDropControl() override;

    QWidget *widget() const { return m_widget; }
    bool isAttached() const { return m_target != nullptr; }
    bool dragInProgress() const { return m_active; }

    std::string name() const override;
    bool exists() const override;
    TextDropTarget::Point toClient(TextDropTarget::Point screen) const override;
    bool attach(TextDropTarget &target) override;
    bool detach() override;

    // Plain text, and no drag of local files (a file manager also offers their paths as text).
    static bool offersText(const QMimeData *mimeData);
    // The drag's data as the target takes it: its text converted once to the ANSI code page.
    static TextDropTarget::DragData dragDataOf(const QMimeData *mimeData);

    // The mapping between Qt's terms and the target's.
    static TextDropTarget::Keys keysOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
    static TextDropTarget::Effects effectsOf(Qt::DropActions actions);
    static Qt::DropAction actionOf(TextDropTarget::Effect effect);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WidgetDropControl(QWidget *widget);

    void watchTree(QWidget *root);
    void unwatchAll();
    bool isInside(const QObject *object) const;
    void endSession();
    void finishLeave();
    void dragEnter(QWidget *widget, QDropEvent *event);
    void dragMove(QWidget *widget, QDropEvent *event);
    void drop(QWidget *widget, QDropEvent *event);
    static TextDropTarget::Point screenPoint(QWidget *widget, const QDropEvent *event);
    static void answer(QDropEvent *event, TextDropTarget::Effect effect);

    struct Watched {
        QPointer<QWidget> widget;
        bool acceptedDrops = false;
    };

    QPointer<QWidget> m_widget;
    TextDropTarget *m_target = nullptr;
    QHash<const QObject *, Watched> m_watched;

    // The drag in progress over the control.
    bool m_active = false;
    bool m_leavePending = false;
    bool m_moveAnsweredByEnter = false;
    TextDropTarget::Effect m_effect = TextDropTarget::Effect::None;
};

namespace Clips {

// Shows an error in the general error box once the drag in progress is finished, so the source is never kept
// waiting by a box.
void showErrorLater(const QString &text);

} // namespace Clips
