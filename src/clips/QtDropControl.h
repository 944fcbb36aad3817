#pragma once

// The drop target on this platform: Qt's drag-and-drop events (XDND between programs) of a registered widget
// and of every widget inside it feed the IDropTarget-style calls of a TDropTarget.

#include "clips/DropTarget.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

class QDropEvent;
class QMimeData;

// The source's data as a drop target sees it: text/plain, as ANSI bytes, in the text format request. A drag
// of local files is no text drag, even when the file manager also offers the paths as text.
class QtDataObject : public Ole::IDataObject
{
public:
    explicit QtDataObject(const QMimeData *mimeData);

    static bool offersText(const QMimeData *mimeData);

    Ole::HRESULT QueryGetData(const Ole::FORMATETC &format) override;
    Ole::HRESULT GetData(const Ole::FORMATETC &format, Ole::STGMEDIUM &medium) override;

private:
    QPointer<const QMimeData> m_mimeData;
};

// A widget as the control a drop target registers on. One per widget: a second target registered on the same
// widget is refused, as the system refuses a second registration of a window.
//
// The registered widget and all widgets inside it (also ones added later) get acceptDrops and an event
// filter, so a drop over a list inside the control reaches the target. Moving between widgets inside the
// control is one drag over one target: Qt's leave-and-enter pair is merged into a drag-over. Drags started
// inside this program that carry no text (a list's own item drags) are left to the widgets.
class QtDropControl : public QObject, public Drop::Control
{
    Q_OBJECT
public:
    static std::shared_ptr<QtDropControl> of(QWidget *widget);
    ~QtDropControl() override;

    QWidget *widget() const { return m_widget; }
    bool isRegistered() const { return m_target != nullptr; }
    bool dragInProgress() const { return m_active; }

    std::string Name() const override;
    bool WindowExists() const override;
    Drop::Point ScreenToClient(Drop::Point screen) const override;
    Ole::HRESULT RegisterDragDrop(Ole::IDropTarget *target) override;
    Ole::HRESULT RevokeDragDrop() override;

    // The mapping between Qt's terms and the drop target's.
    static Ole::DWORD keyStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
    static Ole::DWORD effectsOf(Qt::DropActions actions);
    static Qt::DropAction actionOf(Ole::DWORD effect);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit QtDropControl(QWidget *widget);

    void watchTree(QWidget *root);
    void unwatchAll();
    bool isInside(const QObject *object) const;
    void endSession();
    void finishLeave();
    void dragEnter(QWidget *widget, QDropEvent *event);
    void dragMove(QWidget *widget, QDropEvent *event);
    void drop(QWidget *widget, QDropEvent *event);
    Drop::Point screenPoint(QWidget *widget, const QDropEvent *event) const;
    static void answer(QDropEvent *event, Ole::DWORD effect);

    struct Watched {
        QPointer<QWidget> widget;
        bool acceptedDrops = false;
    };

    QPointer<QWidget> m_widget;
    Ole::IDropTarget *m_target = nullptr;
    QHash<const QObject *, Watched> m_watched;

    // The drag in progress over the control.
    bool m_active = false;
    bool m_leavePending = false;
    bool m_moveAnsweredByEnter = false;
    Ole::DWORD m_effect = Ole::DROPEFFECT_NONE;
    std::shared_ptr<QtDataObject> m_dataObject;
};

namespace Clips {

// Shows an error in the general error box once the drag in progress is finished, so the source is never kept
// waiting by a box.
void showErrorLater(const QString &text);

} // namespace Clips
