#pragma once

#include "platform/Shell.h"

#include <QObject>

class FormSet;
class ItemList;
class QWidget;

// The sidebar's tools group: each item shows a tool window beside the sidebar, one empties the recycle bin.
// Clicks go by the selected item's index, whatever caption stands there.
class ToolsGroup : public QObject
{
    Q_OBJECT
public:
    ToolsGroup(ItemList *list, const FormSet &forms, Platform::Shell *shell, QWidget *sidebar);

    // The list's click.
    void onToolClicked();
    // The tool of list index 0 ... 8; any other index does nothing.
    void showTool(int index);
    // Empties the trash of the home folder and of every mounted volume, without asking.
    void emptyRecycleBin();

    ItemList *list() const { return m_list; }

private:
    ItemList *m_list;
    const FormSet &m_forms;
    Platform::Shell *m_shell;
    QWidget *m_sidebar;
};
