/*
 * Turns Qt's drag-and-drop events over a widget and every widget inside it into the
 * IDropTarget-style calls of one registered target. `of` keeps at most one live control per widget
 * in a static map of weak pointers. RegisterDragDrop takes a reference on the target and puts an
 * event filter and acceptDrops on the whole widget tree, restoring both on revoke. The filter
 * routes enter, move, leave and drop to the target, keeps one drag's state until endSession clears
 * it, and answers Qt with the effect the target chose. Exceptions from the target refuse the drag,
 * and their message is shown only after the event returns.
 */
#include "clips/QtDropControl.h"

#include "kit/MessageBoxes.h"
#include "kit/QtText.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <unordered_map>

// --- QtDataObject ---

QtDataObject::QtDataObject(const QMimeData *mimeData) : m_mimeData(mimeData) {}

// Null mime data or no text gives false. Any local-file URL also gives false, so a file-manager
// drag that offers the paths as text as well is no text drag.
bool QtDataObject::offersText(const QMimeData *mimeData)
{
    if (!mimeData || !mimeData->hasText())
        return false;
    const QList<QUrl> urls = mimeData->urls();
    return std::none_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

Ole::HRESULT QtDataObject::QueryGetData(const Ole::FORMATETC &format)
{
    // m_mimeData is a QPointer, so once Qt has deleted the mime data offersText sees null and the
    // query fails instead of touching freed data.
    return Ole::isTextFormatRequest(format) && offersText(m_mimeData) ? Ole::S_OK : Ole::DV_E_FORMATETC;
}

Ole::HRESULT QtDataObject::GetData(const Ole::FORMATETC &format, Ole::STGMEDIUM &medium)
{
    if (QueryGetData(format) != Ole::S_OK)
        return Ole::DV_E_FORMATETC;
    medium.tymed = Ole::TYMED_HGLOBAL;
    // The medium holds the text converted from Qt's Unicode into ANSI bytes.
    medium.hGlobal = ansiText(m_mimeData->text());
    medium.hGlobal.push_back('\0'); // CF_TEXT ends in a zero byte
    return Ole::S_OK;
}

// --- QtDropControl ---

namespace {

// Built on first use. The weak pointers let a control die with its last owner; a dead entry is
// replaced by the next `of`.
std::unordered_map<const QWidget *, std::weak_ptr<QtDropControl>> &controls()
{
    static std::unordered_map<const QWidget *, std::weak_ptr<QtDropControl>> map;
    return map;
}

} // namespace

std::shared_ptr<QtDropControl> QtDropControl::of(QWidget *widget)
{
    if (!widget)
        return nullptr;
    auto &map = controls();
    if (auto it = map.find(widget); it != map.end()) {
        // A new widget at the address of a destroyed one finds a control whose QPointer has gone
        // null; the comparison sends that case to a fresh control.
        if (auto existing = it->second.lock(); existing && existing->m_widget == widget)
            return existing;
    }
    // Plain new rather than make_shared because the constructor is private.
    std::shared_ptr<QtDropControl> control(new QtDropControl(widget));
    map[widget] = control;
    // The entry goes with the widget, so a later widget at the same address never finds this
    // control.
    QObject::connect(widget, &QObject::destroyed, [widget] { controls().erase(widget); });
    return control;
}

QtDropControl::QtDropControl(QWidget *widget) : m_widget(widget) {}

QtDropControl::~QtDropControl()
{
    // Only a registered control holds a reference on the target and has widgets to restore.
    if (m_target) {
        unwatchAll();
        m_target->Release();
    }
}

std::string QtDropControl::Name() const
{
    return m_widget ? m_widget->objectName().toStdString() : std::string();
}

bool QtDropControl::WindowExists() const
{
    return !m_widget.isNull();
}

Drop::Point QtDropControl::ScreenToClient(Drop::Point screen) const
{
    if (!m_widget)
        return screen;
    const QPoint client = m_widget->mapFromGlobal(QPoint(screen.x, screen.y));
    return {client.x(), client.y()};
}

Ole::HRESULT QtDropControl::RegisterDragDrop(Ole::IDropTarget *target)
{
    // A null widget or target is refused, and so is a second target. The AddRef here is matched by
    // the Release in RevokeDragDrop or in the destructor.
    if (!m_widget || !target)
        return Ole::DRAGDROP_E_INVALIDHWND;
    if (m_target)
        return Ole::DRAGDROP_E_ALREADYREGISTERED;
    target->AddRef();
    m_target = target;
    watchTree(m_widget);
    return Ole::S_OK;
}

Ole::HRESULT QtDropControl::RevokeDragDrop()
{
    if (!m_target)
        return Ole::DRAGDROP_E_NOTREGISTERED;
    // The filters go first, so no further drag event reaches a target that is about to be
    // released.
    unwatchAll();
    endSession();
    m_target->Release();
    m_target = nullptr;
    return Ole::S_OK;
}

Ole::DWORD QtDropControl::keyStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    // Example: Shift with the left button held gives MK_SHIFT | MK_LBUTTON; Alt alone gives
    // MK_ALT.
    Ole::DWORD state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= Ole::MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        state |= Ole::MK_CONTROL;
    if (modifiers & Qt::AltModifier)
        state |= Ole::MK_ALT;
    if (buttons & Qt::LeftButton)
        state |= Ole::MK_LBUTTON;
    if (buttons & Qt::RightButton)
        state |= Ole::MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        state |= Ole::MK_MBUTTON;
    return state;
}

Ole::DWORD QtDropControl::effectsOf(Qt::DropActions actions)
{
    Ole::DWORD effects = Ole::DROPEFFECT_NONE;
    if (actions & Qt::CopyAction)
        effects |= Ole::DROPEFFECT_COPY;
    if (actions & Qt::MoveAction)
        effects |= Ole::DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction)
        effects |= Ole::DROPEFFECT_LINK;
    return effects;
}

Qt::DropAction QtDropControl::actionOf(Ole::DWORD effect)
{
    // When several bits are set, copy wins over move and move over link: DROPEFFECT_COPY |
    // DROPEFFECT_MOVE gives CopyAction. No bit set gives IgnoreAction.
    if (effect & Ole::DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (effect & Ole::DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & Ole::DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

void QtDropControl::watchTree(QWidget *root)
{
    // findChildren searches recursively, so the whole subtree is covered; the root is put first so
    // it is watched too.
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        // Already watched widgets are skipped, so calling this again for each ChildAdded never
        // records a widget twice or overwrites its original acceptDrops.
        if (m_watched.contains(w))
            continue;
        m_watched.insert(w, Watched{w, w->acceptDrops()});
        w->installEventFilter(this);
        w->setAcceptDrops(true);
        // A destroyed widget leaves the map at once, so unwatchAll never restores a widget that
        // has gone.
        connect(w, &QObject::destroyed, this, [this](QObject *gone) { m_watched.remove(gone); });
    }
}

void QtDropControl::unwatchAll()
{
    // Each living widget gets back its own acceptDrops; widgets whose QPointer is null are
    // skipped.
    for (const Watched &watched : std::as_const(m_watched)) {
        if (!watched.widget)
            continue;
        watched.widget->removeEventFilter(this);
        watched.widget->setAcceptDrops(watched.acceptedDrops);
        disconnect(watched.widget, &QObject::destroyed, this, nullptr);
    }
    m_watched.clear();
}

bool QtDropControl::isInside(const QObject *object) const
{
    // Walks the parent chain up to m_widget. With m_widget null nothing matches, and every event
    // passes through.
    for (const QObject *o = object; o; o = o->parent()) {
        if (o == m_widget)
            return true;
    }
    return false;
}

void QtDropControl::endSession()
{
    // Only the state of one drag is cleared; the registration and the watched widgets stay.
    m_active = false;
    m_leavePending = false;
    m_moveAnsweredByEnter = false;
    m_effect = Ole::DROPEFFECT_NONE;
    m_dataObject.reset();
}

Drop::Point QtDropControl::screenPoint(QWidget *widget, const QDropEvent *event) const
{
    // The event position is relative to the widget that received the event, so it is mapped
    // through that widget and not through m_widget.
    const QPoint global = widget->mapToGlobal(event->position().toPoint());
    return {global.x(), global.y()};
}

void QtDropControl::answer(QDropEvent *event, Ole::DWORD effect)
{
    // No effect makes Qt report to the source that nothing would be dropped here.
    if (effect == Ole::DROPEFFECT_NONE) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    event->setDropAction(actionOf(effect));
    event->accept();
}

bool QtDropControl::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        // Widgets added later under a watched widget get watched too. The event is still passed
        // on, so the widget itself sees it.
        if (m_target && child->isWidgetType() && isInside(watched))
            watchTree(static_cast<QWidget *>(child));
        return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        break;
    default:
        return false;
    }
    // Drag events of widgets no longer inside the control, or arriving after a revoke, reach the
    // widget untouched.
    if (!m_target || !watched->isWidgetType() || !isInside(watched))
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *dropEvent = static_cast<QDropEvent *>(event);
        // Outside a drag, a drag started in this program that carries no text is left to the
        // widget. Drags from other programs (no source) always go to the target.
        if (!m_active && dropEvent->source() && !QtDataObject::offersText(dropEvent->mimeData()))
            return false;
        dragEnter(widget, dropEvent);
        return true;
    }
    case QEvent::DragMove:
        if (!m_active)
            return false;
        dragMove(widget, static_cast<QDropEvent *>(event));
        return true;
    case QEvent::DragLeave:
        if (!m_active)
            return false;
        // Qt sends leave-then-enter when the pointer passes from one widget inside the control to another;
        // only a leave that no enter follows within this event is the drag leaving the control.
        m_leavePending = true;
        // The timer has this control as context, so it is dropped if the control is destroyed
        // first.
        QTimer::singleShot(0, this, &QtDropControl::finishLeave);
        return true;
    case QEvent::Drop:
        if (!m_active)
            return false;
        drop(widget, static_cast<QDropEvent *>(event));
        return true;
    default:
        return false;
    }
}

void QtDropControl::dragEnter(QWidget *widget, QDropEvent *event)
{
    if (m_active) {
        // From one widget inside the control to another: the drag goes on, and the move that Qt sends next
        // is a drag-over at the new place.
        m_leavePending = false;
        m_moveAnsweredByEnter = false;
        event->setDropAction(actionOf(m_effect));
        event->accept();
        return;
    }
    m_active = true;
    // The data object only points at Qt's mime data, which stays valid for the length of the drag.
    m_dataObject = std::make_shared<QtDataObject>(event->mimeData());
    Ole::DWORD effect = effectsOf(event->possibleActions());
    try {
        // Whatever the target leaves in effect after this call becomes the drag's current effect.
        m_target->DragEnter(m_dataObject, keyStateOf(event->modifiers(), event->buttons()),
                            screenPoint(widget, event), effect);
    } catch (const std::exception &error) {
        // A failing target refuses the drag; the enter is still accepted below, so the leave and
        // the drop still arrive here.
        effect = Ole::DROPEFFECT_NONE;
        Clips::showErrorLater(QString::fromUtf8(error.what()));
    }
    m_effect = effect;
    // Qt answers the source from the move that follows at once; accepting the enter itself keeps the moves,
    // the leave and the drop coming to this control also when the drag is refused.
    m_moveAnsweredByEnter = true;
    event->setDropAction(actionOf(m_effect));
    event->accept();
}

void QtDropControl::dragMove(QWidget *widget, QDropEvent *event)
{
    // The first move after an enter reuses the enter's answer, so the target gets no DragOver at
    // the point it has just seen.
    if (m_moveAnsweredByEnter) {
        m_moveAnsweredByEnter = false;
    } else {
        Ole::DWORD effect = effectsOf(event->possibleActions());
        try {
            m_target->DragOver(keyStateOf(event->modifiers(), event->buttons()), screenPoint(widget, event),
                               effect);
        } catch (const std::exception &error) {
            effect = Ole::DROPEFFECT_NONE;
            Clips::showErrorLater(QString::fromUtf8(error.what()));
        }
        m_effect = effect;
    }
    answer(event, m_effect);
}

void QtDropControl::finishLeave()
{
    // Nothing happens when an enter has cancelled the leave, or when the target was revoked in
    // between.
    if (!m_leavePending || !m_target)
        return;
    // The session ends before DragLeave, so the state is clean even if the target throws.
    endSession();
    try {
        m_target->DragLeave();
    } catch (const std::exception &error) {
        Clips::showErrorLater(QString::fromUtf8(error.what()));
    }
}

void QtDropControl::drop(QWidget *widget, QDropEvent *event)
{
    // Kept in a local because endSession resets m_dataObject, while the target still needs the
    // data for Drop.
    const std::shared_ptr<QtDataObject> dataObject = m_dataObject;
    endSession();
    Ole::DWORD effect = effectsOf(event->possibleActions());
    try {
        m_target->Drop(dataObject, keyStateOf(event->modifiers(), event->buttons()),
                       screenPoint(widget, event), effect);
    } catch (const std::exception &error) {
        // What failed was not taken: the source must not delete what it offered.
        effect = Ole::DROPEFFECT_NONE;
        Clips::showErrorLater(QString::fromUtf8(error.what()));
    }
    // The effect the target returned, or none after an error, is the answer; none makes Qt ignore
    // the drop.
    answer(event, effect);
}

namespace Clips {

void showErrorLater(const QString &text)
{
    // The box opens from the event loop after the current drag event has returned.
    QTimer::singleShot(0, QCoreApplication::instance(), [text] { Kit::ShowErrorBox(text); });
}

} // namespace Clips
