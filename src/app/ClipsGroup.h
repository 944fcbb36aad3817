#pragma once

#include "clips/ClipStore.h"
#include "clips/TextDropTarget.h"
#include "platform/Shell.h"

#include <QObject>

class FormSet;
class GroupBar;
class ItemList;
class QLineEdit;
class QWidget;

// The sidebar's clip group: text dropped on the group bar is stored as a clip file and listed; the list
// opens the instructions, the clip manager and the clips themselves.
class ClipsGroup : public QObject
{
    Q_OBJECT
public:
    // The list of the group bar's clip group, the bar that takes the drops, and the sidebar the windows of
    // the group come up beside.
    ClipsGroup(GroupBar *bar, int groupIndex, ItemList *list, const FormSet &forms, Platform::Shell *shell,
               QWidget *sidebar);

    // The clip folder beside the program: made once, never its parents; a failure is not reported.
    static void createClipFolder();

    void registerDropTarget();
    void revokeDropTarget();

    // A drop on the bar: the text becomes a clip, and the clip group opens. The source is told `effect` only
    // when the text is safe in the clip folder, otherwise none.
    void onTextDropped(TextDropTarget::Effect &effect);
    // During the drag: the effect offered to the source (a move only while the clip folder can take the
    // text).
    void onTextDragged(TextDropTarget::Effect &effect);
    // The clip folder as the file system names it, without the trailing separator.
    static std::string clipFolderPath();
    // The list's click: item 0 the instructions, 1 the clip manager, any further one its clip file.
    void onItemClicked();

    ItemList *list() const { return m_list; }
    QLineEdit *nameField() const { return m_nameField; }
    TextDropTarget &dropTarget() { return m_dropTarget; }

private:
    // Stores the dropped text under its clip name and lists the new clip.
    ClipCapture::Result storeClip();

    GroupBar *m_bar;
    int m_groupIndex;
    ItemList *m_list;
    // The name of the last clip; it lies under the list, out of sight.
    QLineEdit *m_nameField;
    const FormSet &m_forms;
    Platform::Shell *m_shell;
    QWidget *m_sidebar;
    TextDropTarget m_dropTarget;
};
