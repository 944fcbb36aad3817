// Renaming a group in place.

#include "widgets/GroupBar.h"

#include "kit/QtText.h"
#include "widgets/GroupCaptionEditor.h"

bool GroupBar::isEditing() const
{
    return m_editor && m_editIndex >= 0;
}

void GroupBar::editCaption(int index)
{
    // Any second request, even for another caption, only commits the current edit.
    if (isEditing()) {
        endEditing(true);
        return;
    }
    // captionButtonRect throws on a bad index before the editor is created or any state changes.
    const QRect button = captionButtonRect(index);
    if (!m_editor)
        m_editor = new GroupCaptionEditor(this);
    m_editIndex = index;
    m_editor->setFont(group(index)->font());
    m_editor->setGeometry(button);
    m_editor->setText(qtText(group(index)->caption()));
    m_editor->selectAll();
    m_editor->raise();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
}

void GroupBar::endEditing(bool commit)
{
    if (!isEditing())
        return;
    const int index = m_editIndex;
    // The index is cleared before hiding and committing, so anything called from the commit sees
    // no edit in progress.
    m_editIndex = -1;
    const QString text = m_editor->text();
    m_editor->hide();
    // Committing goes through changeGroupCaption, so the caption handlers see the edited text as a
    // normal change.
    if (commit && index < groupCount())
        changeGroupCaption(group(index), ansiText(text));
}

void GroupBar::changeGroupCaption(GroupBarGroup *group, const AnsiString &caption)
{
    // An unchanged caption raises no handlers and no repaint.
    if (caption == group->caption())
        return;
    bool canChange = true;
    if (onGroupCaptionChanging)
        onGroupCaptionChanging(this, group, caption, canChange);
    if (!canChange)
        return;
    group->m_caption = caption;
    if (onGroupCaptionChanged)
        onGroupCaptionChanged(this, group);
    update();
}
