/*
 * Feeds Qt drag-and-drop on a widget and everything inside it to a TextDropTarget. `of` keeps at
 * most one control per widget in a static map of weak pointers; attach puts an event filter and
 * acceptDrops on the whole widget tree, and detach puts back each widget's own acceptDrops. The
 * event filter passes DragEnter, DragMove, DragLeave and Drop into a session held in m_active,
 * m_leavePending, m_moveAnsweredByEnter and m_effect, which turns a leave followed by an enter
 * between inner widgets into one continuing drag. An exception from the target becomes
 * Effect::None plus an error box posted for after the event.
 */
#include "clips/WidgetDropControl.h"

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

using Effect = TextDropTarget::Effect;

namespace {

// A function-local static, created on first use; its values are weak, so the map never keeps a
// control alive.
std::unordered_map<const QWidget *, std::weak_ptr<WidgetDropControl>> &controls()
{
    static std::unordered_map<const QWidget *, std::weak_ptr<WidgetDropControl>> map;
    return map;
}

} // namespace

std::shared_ptr<WidgetDropControl> WidgetDropControl::of(QWidget *widget)
{
    if (!widget)
        return nullptr;
    auto &map = controls();
    if (auto it = map.find(widget); it != map.end()) {
        // A destroyed widget's address may be reused by a new widget; the old control's QPointer
        // is then null, the comparison fails and a fresh control replaces the entry.
        if (auto existing = it->second.lock(); existing && existing->m_widget == widget)
            return existing;
    }
    // The constructor is private, so the control is made with new rather than make_shared.
    std::shared_ptr<WidgetDropControl> control(new WidgetDropControl(widget));
    map[widget] = control;
    // The pointer serves only as the key to erase; it is never dereferenced once the widget is
    // gone.
    QObject::connect(widget, &QObject::destroyed, [widget] { controls().erase(widget); });
    return control;
}

WidgetDropControl::WidgetDropControl(QWidget *widget) : m_widget(widget) {}

WidgetDropControl::~WidgetDropControl()
{
    // Still attached: the widgets get their filters and acceptDrops back, but the target hears
    // nothing.
    if (m_target)
        unwatchAll();
}

std::string WidgetDropControl::name() const
{
    return m_widget ? m_widget->objectName().toStdString() : std::string();
}

bool WidgetDropControl::exists() const
{
    return !m_widget.isNull();
}

TextDropTarget::Point WidgetDropControl::toClient(TextDropTarget::Point screen) const
{
    if (!m_widget)
        return screen;
    const QPoint client = m_widget->mapFromGlobal(QPoint(screen.x, screen.y));
    return {client.x(), client.y()};
}

bool WidgetDropControl::attach(TextDropTarget &target)
{
    // Refused when the widget is gone or a target is already attached; one target per control.
    if (!m_widget || m_target)
        return false;
    m_target = &target;
    watchTree(m_widget);
    return true;
}

bool WidgetDropControl::detach()
{
    if (!m_target)
        return false;
    // A drag in progress ends silently: the target gets no dragLeave.
    unwatchAll();
    endSession();
    m_target = nullptr;
    return true;
}

bool WidgetDropControl::offersText(const QMimeData *mimeData)
{
    if (!mimeData || !mimeData->hasText())
        return false;
    const QList<QUrl> urls = mimeData->urls();
    // A file manager drag offers file URLs together with their paths as text, so any local file
    // URL refuses it; a drag without URLs passes.
    return std::none_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

TextDropTarget::DragData WidgetDropControl::dragDataOf(const QMimeData *mimeData)
{
    TextDropTarget::DragData data;
    data.offersText = offersText(mimeData);
    // The text is converted only when the target asks; the QPointer lets the lambda outlive the
    // drag's data safely.
    data.fetchText = [mime = QPointer<const QMimeData>(mimeData)]() -> std::optional<AnsiString> {
        // The data of a drag that has gone cannot be delivered.
        if (!mime)
            return std::nullopt;
        return ansiText(mime->text());
    };
    return data;
}

TextDropTarget::Keys WidgetDropControl::keysOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    using Key = TextDropTarget::Key;
    TextDropTarget::Keys keys;
    const std::pair<bool, Key> held[] = {
        {modifiers.testFlag(Qt::ShiftModifier), Key::Shift},
        {modifiers.testFlag(Qt::ControlModifier), Key::Ctrl},
        {modifiers.testFlag(Qt::AltModifier), Key::Alt},
        {buttons.testFlag(Qt::LeftButton), Key::LeftButton},
        {buttons.testFlag(Qt::RightButton), Key::RightButton},
        {buttons.testFlag(Qt::MiddleButton), Key::MiddleButton},
    };
    // Each held modifier or button adds its key; Shift plus the left button gives
    // Shift|LeftButton.
    for (const auto &[isHeld, key] : held) {
        if (isHeld)
            keys = keys | key;
    }
    return keys;
}

TextDropTarget::Effects WidgetDropControl::effectsOf(Qt::DropActions actions)
{
    TextDropTarget::Effects effects;
    // Qt actions other than copy, move and link are not mapped.
    if (actions & Qt::CopyAction)
        effects = effects | Effect::Copy;
    if (actions & Qt::MoveAction)
        effects = effects | Effect::Move;
    if (actions & Qt::LinkAction)
        effects = effects | Effect::Link;
    return effects;
}

Qt::DropAction WidgetDropControl::actionOf(Effect effect)
{
    switch (effect) {
    case Effect::Copy:
        return Qt::CopyAction;
    case Effect::Move:
        return Qt::MoveAction;
    case Effect::Link:
        return Qt::LinkAction;
    case Effect::None:
        break;
    }
    // Effect::None, and any value outside the enum, means the drop is ignored.
    return Qt::IgnoreAction;
}

void WidgetDropControl::watchTree(QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        // Skipping watched widgets lets a later ChildAdded call this on a subtree without
        // installing a second filter or overwriting the saved acceptDrops.
        if (m_watched.contains(w))
            continue;
        m_watched.insert(w, Watched{w, w->acceptDrops()});
        w->installEventFilter(this);
        w->setAcceptDrops(true);
        // With `this` as context, the connection ends with the control, so a dead widget never
        // leaves an entry.
        connect(w, &QObject::destroyed, this, [this](QObject *gone) { m_watched.remove(gone); });
    }
}

void WidgetDropControl::unwatchAll()
{
    for (const Watched &watched : std::as_const(m_watched)) {
        // Entries whose widget has already died are skipped; the rest get filter, acceptDrops and
        // connection back.
        if (!watched.widget)
            continue;
        watched.widget->removeEventFilter(this);
        watched.widget->setAcceptDrops(watched.acceptedDrops);
        disconnect(watched.widget, &QObject::destroyed, this, nullptr);
    }
    m_watched.clear();
}

bool WidgetDropControl::isInside(const QObject *object) const
{
    // Walks the parent chain, so the widget itself counts as inside; with the widget gone, nothing
    // does.
    for (const QObject *o = object; o; o = o->parent()) {
        if (o == m_widget)
            return true;
    }
    return false;
}

void WidgetDropControl::endSession()
{
    // Only local state is cleared; the caller decides whether the target is told.
    m_active = false;
    m_leavePending = false;
    m_moveAnsweredByEnter = false;
    m_effect = Effect::None;
}

TextDropTarget::Point WidgetDropControl::screenPoint(QWidget *widget, const QDropEvent *event)
{
    // The event position is relative to the widget that received it, which may be an inner one.
    const QPoint global = widget->mapToGlobal(event->position().toPoint());
    return {global.x(), global.y()};
}

void WidgetDropControl::answer(QDropEvent *event, Effect effect)
{
    // Ignoring tells the source the drop is refused.
    if (effect == Effect::None) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    event->setDropAction(actionOf(effect));
    event->accept();
}

bool WidgetDropControl::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        // While attached, a widget added anywhere in the tree is watched with all its children;
        // returning false lets the parent handle the event as usual.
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
    // Returning true consumes the event, so the widget's own drag handlers never see it.
    if (!m_target || !watched->isWidgetType() || !isInside(watched))
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *dropEvent = static_cast<QDropEvent *>(event);
        // A drag from this program (non-null source) without text stays with the widget, such as a
        // list's own item drag; drags from other programs always go to the target.
        if (!m_active && dropEvent->source() && !offersText(dropEvent->mimeData()))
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
        // Runs once the current event is processed; an enter arriving first clears m_leavePending,
        // and finishLeave then does nothing.
        QTimer::singleShot(0, this, &WidgetDropControl::finishLeave);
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

void WidgetDropControl::dragEnter(QWidget *widget, QDropEvent *event)
{
    if (m_active) {
        // From one widget inside the control to another: the drag goes on, and the move that Qt sends next
        // is a drag-over at the new place.
        m_leavePending = false;
        m_moveAnsweredByEnter = false;
        // Switching inner widgets keeps the last answer without asking the target.
        event->setDropAction(actionOf(m_effect));
        event->accept();
        return;
    }
    m_active = true;
    Effect effect = Effect::None;
    try {
        effect =
            m_target->dragEnter(dragDataOf(event->mimeData()), keysOf(event->modifiers(), event->buttons()),
                                screenPoint(widget, event), effectsOf(event->possibleActions()));
    } catch (const std::exception &error) {
        effect = Effect::None;
        // The target's failure refuses the drag; the box waits until the drag's events are done.
        Clips::showErrorLater(QString::fromUtf8(error.what()));
    }
    m_effect = effect;
    // Qt answers the source from the move that follows at once; accepting the enter itself keeps the moves,
    // the leave and the drop coming to this control also when the drag is refused.
    m_moveAnsweredByEnter = true;
    event->setDropAction(actionOf(m_effect));
    // Accepted even when the effect is None, so the session's later events keep arriving.
    event->accept();
}

void WidgetDropControl::dragMove(QWidget *widget, QDropEvent *event)
{
    // The first move after a fresh enter only repeats the enter's answer; later moves ask the
    // target through dragOver.
    if (m_moveAnsweredByEnter) {
        m_moveAnsweredByEnter = false;
    } else {
        Effect effect = Effect::None;
        try {
            effect = m_target->dragOver(keysOf(event->modifiers(), event->buttons()),
                                        screenPoint(widget, event), effectsOf(event->possibleActions()));
        } catch (const std::exception &error) {
            effect = Effect::None;
            Clips::showErrorLater(QString::fromUtf8(error.what()));
        }
        m_effect = effect;
    }
    answer(event, m_effect);
}

void WidgetDropControl::finishLeave()
{
    // Nothing happens when an enter cancelled the leave or the target was detached in between.
    if (!m_leavePending || !m_target)
        return;
    // The session ends before the target is told, so a throwing dragLeave still leaves a clean
    // state.
    endSession();
    try {
        m_target->dragLeave();
    } catch (const std::exception &error) {
        Clips::showErrorLater(QString::fromUtf8(error.what()));
    }
}

void WidgetDropControl::drop(QWidget *widget, QDropEvent *event)
{
    // Closed first, so the session is over whatever the target does or throws.
    endSession();
    Effect effect = Effect::None;
    try {
        effect = m_target->drop(keysOf(event->modifiers(), event->buttons()), screenPoint(widget, event),
                                effectsOf(event->possibleActions()));
    } catch (const std::exception &error) {
        // What failed was not taken: the source must not delete what it offered.
        effect = Effect::None;
        Clips::showErrorLater(QString::fromUtf8(error.what()));
    }
    answer(event, effect);
}

namespace Clips {

void showErrorLater(const QString &text)
{
    // Posted to the application object with a zero timer, the box appears on a later event-loop
    // pass; the text is captured by value.
    QTimer::singleShot(0, QCoreApplication::instance(), [text] { Kit::showErrorBox(text); });
}

} // namespace Clips
