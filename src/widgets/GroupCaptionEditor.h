#pragma once

#include <QLineEdit>

class GroupBar;

// The borderless one-line edit that renames a group of a group bar in place: Enter commits, Esc drops the
// change, losing the focus commits.
class GroupCaptionEditor : public QLineEdit
{
    Q_OBJECT
public:
    explicit GroupCaptionEditor(GroupBar *bar);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    GroupBar *m_bar;
};
