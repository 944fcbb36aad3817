#pragma once

#include "base/AnsiText.h"
#include "platform/Keyboard.h"

#include <QObject>
#include <vector>

class FormSet;
class ItemList;
class QWidget;

// The sidebar's quick-paste group: the captions of list items 1 to 9 are the nine slots, typed by the global
// hotkeys Ctrl+1 ... Ctrl+9 into the focused control of any program; a click on a slot edits it.
class QuickPasteGroup : public QObject
{
    Q_OBJECT
public:
    // The group's list; the sidebar owns the hotkeys and is where the windows of the group come up beside.
    QuickPasteGroup(ItemList *list, const FormSet &forms, Platform::Keyboard *keyboard, QWidget *sidebar);

    // The slots from setup.ini (section "hotkey", keys "0" ... "8"), appended after the instructions item.
    void loadSlots();
    // All nine slots back to setup.ini.
    void saveSlots();

    void registerHotKeys();
    void releaseHotKeys();

    // A hotkey press: types the slot's text into the focused control.
    void onHotKey(int id);
    // The list's click: item 0 the instructions, a slot its editor.
    void onItemClicked();

    // The caption of slot n (1 ... 9): item n of the list.
    AnsiString slotCaption(int n) const;

    ItemList *list() const { return m_list; }

private:
    void typeToFocus(const AnsiString &text);

    ItemList *m_list;
    const FormSet &m_forms;
    Platform::Keyboard *m_keyboard;
    QWidget *m_sidebar;
    std::vector<int> m_hotKeyIds;
};
