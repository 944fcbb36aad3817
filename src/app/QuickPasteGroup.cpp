/*
 * Keeps the quick-paste group's nine text slots in its list, loads and stores them in setup.ini,
 * and types a slot into the focused control when its global hotkey fires. The constructor adds the
 * instructions item at index 0, so loadSlots must run once after it to put the slots at items 1 to
 * 9; saveSlots reads them back from those indexes. registerHotKeys installs onHotKey as the
 * keyboard handler, and releaseHotKeys removes the registrations and the handler. Without a
 * keyboard, both do nothing.
 */
#include "app/QuickPasteGroup.h"

#include "app/FormSet.h"
#include "app/Settings.h"
#include "app/SidebarPlaces.h"
#include "base/AppError.h"
#include "clips/ClipHelpBalloon.h"
#include "clips/QuickPaste.h"
#include "kit/MessageBoxes.h"
#include "kit/QtText.h"
#include "widgets/GroupBar.h"
#include "widgets/ImageList.h"
#include "widgets/ItemList.h"

#include <QWidget>

QuickPasteGroup::QuickPasteGroup(ItemList *list, const FormSet &forms, Platform::Keyboard *keyboard,
                                 QWidget *sidebar)
    : QObject(sidebar), m_list(list), m_forms(forms), m_keyboard(keyboard), m_sidebar(sidebar)
{
    ItemListItem *instructions = m_list->addItem();
    instructions->setCaption(Ansi::fromUtf8("功能简要操作说明"));
    instructions->setImageIndex(0);
    m_list->onItemClicked = [this](QObject *, ItemListItem *) { onItemClicked(); };
}

// Key k holds slot k+1: the caption under key "0" becomes item 1. A missing key reads as an empty
// caption.
void QuickPasteGroup::loadSlots()
{
    const IniFile ini = setupIni();
    for (int k = 0; k < QuickPaste::kSlotCount; ++k) {
        ItemListItem *slot = m_list->addItem();
        slot->setCaption(ini.readString("hotkey", std::to_string(k), ""));
        slot->setImageIndex(0);
    }
}

void QuickPasteGroup::saveSlots()
{
    IniFile ini = setupIni();
    const ItemList &items = *m_list;
    for (int k = 0; k < QuickPaste::kSlotCount; ++k) {
        // Slots that were never loaded (the creation stopped early) must not overwrite the stored ones.
        if (k + 1 >= items.count())
            throw AppError(formatMessage("列表索引越界 (%d)", k + 1));
        // Item k+1 is written back under key k, mirroring loadSlots.
        ini.writeString("hotkey", std::to_string(k), items.item(k + 1)->caption());
    }
}

// An n out of range, including item 0, gives an empty caption, which typeToFocus then skips.
AnsiString QuickPasteGroup::slotCaption(int n) const
{
    const ItemList &items = *m_list;
    return (n >= 1 && n < items.count()) ? items.item(n)->caption() : AnsiString();
}

void QuickPasteGroup::registerHotKeys()
{
    if (!m_keyboard)
        return;
    m_keyboard->setHotKeyHandler([this](int id) { onHotKey(id); });
    // Hotkey ids are the slot numbers 1 to 9, each bound to Ctrl plus that slot's digit.
    for (int n = 1; n <= QuickPaste::kSlotCount; ++n) {
        // A combination another program holds is skipped silently.
        m_keyboard->registerHotKey(n, {Platform::ControlModifier, QuickPaste::slotDigit(n)});
        m_hotKeyIds.push_back(n);
    }
}

void QuickPasteGroup::releaseHotKeys()
{
    if (!m_keyboard)
        return;
    for (int id : m_hotKeyIds)
        m_keyboard->unregisterHotKey(id);
    m_hotKeyIds.clear();
    // No press may reach a window on its way out.
    m_keyboard->setHotKeyHandler({});
}

void QuickPasteGroup::onHotKey(int id)
{
    const int slot = QuickPaste::slotOfHotKey(id);
    if (slot == 0)
        return;
    typeToFocus(QuickPaste::slotText(slot, slotCaption(slot)));
}

void QuickPasteGroup::typeToFocus(const AnsiString &text)
{
    // An empty slot types nothing; no focused control is not reported.
    if (text.empty() || !m_keyboard)
        return;
    m_keyboard->typeToFocus(QuickPaste::typedCharacters(text));
}

void QuickPasteGroup::onItemClicked()
{
    const int index = m_list->selectedIndex();
    // Index 0, the instructions item, or any negative index brings up the help balloon 2 pixels
    // right of the sidebar and 50 below its top.
    if (index < 1) {
        static_cast<ClipHelpBalloon *>(m_forms.form(2))
            ->showText(u8q(QuickPaste::kInstructions), SidebarPlaces::beside(m_sidebar, 2, 50));
        return;
    }
    if (index > QuickPaste::kSlotCount)
        return;
    ItemListItem *slot = m_list->item(index);
    const QString current = qtText(QuickPaste::editText(slot->caption()));
    const QString answer =
        Kit::inputBox(u8q(QuickPaste::kEditorTitle), u8q(QuickPaste::editorPrompt(index)), current);
    // A cancel answers the current text, so a slot never set still gets its "CTRL+n " caption.
    slot->setCaption(QuickPaste::slotCaption(index, ansiText(answer)));
}
