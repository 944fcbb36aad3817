#include "widgets/GroupCaptionEditor.h"

#include "widgets/GroupBar.h"

#include <QKeyEvent>

GroupCaptionEditor::GroupCaptionEditor(GroupBar *bar) : QLineEdit(bar), m_bar(bar)
{
    setFrame(false);
    hide();
}

void GroupCaptionEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_bar->endEditing(true);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        m_bar->endEditing(false);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void GroupCaptionEditor::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Enter or Esc already ended the editing (hiding the editor takes its focus too).
    if (m_bar->isEditing())
        m_bar->endEditing(true);
}
