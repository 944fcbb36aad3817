// Editing an item's caption in place.

#include "widgets/ItemList.h"

#include "kit/QtText.h"
#include "widgets/LayoutRect.h"

#include <QKeyEvent>
#include <QLineEdit>

// Ignores a null item, a read-only list and an item of another list, and onCaptionEditing can veto
// the edit. The line edit is created once, filtered by this list and reused; its rectangle comes
// from ItemListLayout in client coordinates and is moved into widget coordinates.
void ItemList::editCaption(ItemListItem *item)
{
    if (!item || m_readOnly || indexOf(item) < 0)
        return;
    bool allow = true;
    if (onCaptionEditing)
        onCaptionEditing(this, item, allow);
    if (!allow)
        return;
    if (!m_editor) {
        m_editor = new QLineEdit(this);
        m_editor->installEventFilter(this);
    }
    m_editing = item;
    ItemListLayout::EditorInput input;
    input.smallIcons = m_viewStyle == ViewStyle::SmallIcon;
    input.label = layoutRect(item->m_label);
    input.clientWidth = clientWidth();
    input.clientHeight = clientHeight();
    input.fontHeight = fontMetrics().height();
    input.lines = item->m_lines;
    m_editor->setGeometry(toWidget(qtRect(ItemListLayout::captionEditorRect(input))));
    m_editor->setText(qtText(item->m_caption));
    m_editor->selectAll();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
}

// Only the editor matters here, and only while an edit runs. Return and Enter accept, Escape
// discards, and all three are consumed; losing focus accepts.
bool ItemList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_editor || !m_editing)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            endEditing(key != Qt::Key_Escape);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        endEditing(true);
    }
    return QWidget::eventFilter(watched, event);
}

void ItemList::endEditing(bool accept)
{
    if (!m_editing)
        return;
    ItemListItem *item = m_editing;
    // Clearing m_editing before hide() means the FocusOut raised by hiding the focused editor
    // reaches eventFilter with no edit running, so the edit does not end twice.
    m_editing = nullptr;
    const bool hadFocus = m_editor->hasFocus();
    const QString text = m_editor->text();
    m_editor->hide();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    if (!accept)
        return;
    AnsiString caption = ansiText(text);
    if (onCaptionEdited)
        onCaptionEdited(this, item, caption);
    // The handler can alter the caption or remove the item, so the caption is applied only while
    // the item is still in this list.
    if (indexOf(item) >= 0)
        item->setCaption(caption);
}
