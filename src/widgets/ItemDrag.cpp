/*
 * Runs one item drag as an application-wide event filter. start sets the move or copy cursor and
 * installs the filter; track turns mouse and key events into moveTo, drop or finish; finish
 * restores the cursor, removes the filter and deletes the object later. moveTo finds, under the
 * pointer in the source's window, the nearest ItemList and the nearest DragHoverSite, and sends
 * leave notices when either changes. The target list's drop position then decides the cursor. drop
 * reads everything it needs before calling finish.
 */
#include "widgets/ItemDrag.h"

#include "widgets/DragCursors.h"
#include "widgets/DragHoverSite.h"
#include "widgets/ItemList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

void ItemDrag::start()
{
    m_cursors[0] = DragCursors::load(DragCursors::kMove);
    m_cursors[1] = DragCursors::load(DragCursors::kCopy);
    m_cursors[2] = DragCursors::load(DragCursors::kNoDrop);
    // Holding Ctrl when the drag starts makes it a copy.
    m_copy = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    m_cursorName = m_copy ? DragCursors::kCopy : DragCursors::kMove;
    QApplication::setOverrideCursor(m_cursors[m_copy ? 1 : 0]);
    m_cursorSet = true;
    qApp->installEventFilter(this);
    m_active = true;
}

void ItemDrag::moveTo(const QPoint &global, bool copy)
{
    if (!m_active || !m_source)
        return;
    m_copy = copy;
    m_lastGlobal = global;
    ItemList *list = nullptr;
    DragHoverSite *site = nullptr;
    QWidget *window = m_source->window();
    // childAt gives the deepest widget under the point. The window itself counts when the point is
    // inside it but on no child.
    QWidget *under = window->childAt(window->mapFromGlobal(global));
    if (!under && window->rect().contains(window->mapFromGlobal(global)))
        under = window;
    // Each pointer is set only once, so the nearest ancestor of each kind wins.
    for (QWidget *w = under; w; w = w->parentWidget()) {
        if (!list)
            list = qobject_cast<ItemList *>(w);
        if (!site)
            site = dynamic_cast<DragHoverSite *>(w);
    }
    if (site != m_site) {
        // The site is a raw pointer; the QPointer to its widget shows whether it still exists
        // before it is told to leave.
        if (m_site && m_siteWidget)
            m_site->itemDragLeave();
        m_site = site;
        m_siteWidget = dynamic_cast<QWidget *>(site);
    }
    bool accepted = false;
    if (m_site)
        accepted = m_site->itemDragHover(global);
    if (list != m_target) {
        if (m_target)
            m_target->dragLeave();
        m_target = list;
    }
    // The hot item follows the pointer, in whichever list it is.
    if (m_source != list)
        m_source->setHot(nullptr);
    if (list)
        list->updateHotAt(list->toClient(list->mapFromGlobal(global)));
    if (m_target) {
        accepted = false;
        if (m_target->acceptsDragFrom(m_source)) {
            m_target->dragOver(m_target->toClient(m_target->mapFromGlobal(global)));
            // A target list overrides any site's answer: acceptance is the drop position its
            // dragOver computed.
            accepted = m_target->m_dropPosition >= 0;
        }
    }
    // Cursor slots are 0 for move, 1 for copy and 2 for no drop.
    showCursor(accepted ? (m_copy ? 1 : 0) : 2);
}

void ItemDrag::drop(const QPoint &global, bool copy)
{
    moveTo(global, copy);
    // The drop's values are read before finish sends its leave notices. Acceptance is checked
    // again afterwards, with QPointer guards in case a list was destroyed.
    QPointer<ItemList> target = m_target;
    const int position = target ? target->m_dropPosition : -1;
    QPointer<ItemList> source = m_source;
    ItemListItem *item = m_item;
    const bool asCopy = m_copy;
    finish();
    if (target && source && position >= 0 && target->acceptsDragFrom(source))
        target->dropItem(source, item, position, asCopy);
}

void ItemDrag::finish()
{
    if (!m_active)
        return;
    // Clearing the flag first makes any further call return at once.
    m_active = false;
    qApp->removeEventFilter(this);
    if (m_cursorSet)
        QApplication::restoreOverrideCursor();
    m_cursorSet = false;
    if (m_target)
        m_target->dragLeave();
    if (m_site && m_siteWidget)
        m_site->itemDragLeave();
    if (m_source)
        m_source->update();
    // This object may be inside its own eventFilter call, so it is deleted later rather than now.
    deleteLater();
}

bool ItemDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_active)
        return false;
    try {
        if (watched->isWidgetType())
            return track(event);
        // A window's own events: moves, the release and Esc still reach the drag when no control takes
        // them (the source list was hidden by a group opening under the pointer). The window goes on
        // to hand them to its controls.
        if (watched->isWindowType() &&
            (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease ||
             event->type() == QEvent::KeyPress))
            track(event);
        return false;
    } catch (...) {
        // Any exception ends the drag first, restoring the cursor and removing the filter, and
        // then propagates.
        finish();
        throw;
    }
}

bool ItemDrag::track(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        moveTo(mouse->globalPosition().toPoint(), mouse->modifiers().testFlag(Qt::ControlModifier));
        // Returning true swallows the event, so widgets do not see moves during the drag.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            drop(mouse->globalPosition().toPoint(), mouse->modifiers().testFlag(Qt::ControlModifier));
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A right-button press cancels the drag. All presses are swallowed.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            finish();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Escape) {
            finish();
            return true;
        }
        if (key->key() == Qt::Key_Control) {
            // Pressing or releasing Ctrl re-runs moveTo at the last position, so the copy or move
            // cursor switches without a mouse move.
            moveTo(m_lastGlobal, event->type() == QEvent::KeyPress);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void ItemDrag::showCursor(int which)
{
    static const char *const names[] = {DragCursors::kMove, DragCursors::kCopy, DragCursors::kNoDrop};
    // The override cursor changes only when the kind differs from the current one.
    if (m_cursorName == names[which])
        return;
    m_cursorName = names[which];
    QApplication::changeOverrideCursor(m_cursors[which]);
}
