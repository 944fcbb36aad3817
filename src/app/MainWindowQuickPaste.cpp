// Quick paste on the main window: the nine slots are the captions of the quick-paste list's items 1 to 9,
// typed by the global hotkeys Ctrl+1 ... Ctrl+9 and edited by a click on the item.
#include "app/FormSet.h"
#include "app/MainWindow.h"
#include "clips/QuickPaste.h"
#include "clips/ClipHelpBalloon.h"
#include "kit/MessageBoxes.h"
#include "kit/QtText.h"
#include "widgets/dcOutBar.h"

void MainWindow::registerHotKeys()
{
    Platform::Keyboard *keyboard = m_services.keyboard;
    if (!keyboard)
        return;
    keyboard->setHotKeyHandler([this](const Platform::HotKeyMessage &message) { WMHotKey(message); });
    const auto window = static_cast<Platform::WindowId>(winId());
    for (int n = 1; n <= QuickPaste::kSlotCount; ++n) {
        // Every slot adds the atom once more; it is never deleted.
        const std::uint16_t atom = keyboard->globalAddAtom(QuickPaste::kAtomName);
        const int id = QuickPaste::hotKeyId(atom, n);
        // A combination another program holds is skipped silently.
        keyboard->registerHotKey(window, id, Platform::ModControl, QuickPaste::slotVirtualKey(n));
        m_hotKeyIds.push_back(id);
    }
}

void MainWindow::unregisterHotKeys()
{
    Platform::Keyboard *keyboard = m_services.keyboard;
    if (!keyboard)
        return;
    const auto window = static_cast<Platform::WindowId>(winId());
    for (int id : m_hotKeyIds)
        keyboard->unregisterHotKey(window, id);
    m_hotKeyIds.clear();
    // No press may reach a window on its way out.
    keyboard->setHotKeyHandler({});
}

void MainWindow::WMHotKey(const Platform::HotKeyMessage &message)
{
    const int slot = QuickPaste::slotOfHotKey(message.lParam);
    if (slot == 0)
        return;
    TypeTextToFocus(QuickPaste::slotText(slot, slotCaption(slot)));
}

void MainWindow::TypeTextToFocus(const AnsiString &text)
{
    // An empty slot types nothing; no focused control is not reported.
    if (text.empty() || !m_services.keyboard)
        return;
    m_services.keyboard->typeToFocus(QuickPaste::typedCharacters(text));
}

void MainWindow::DCOutBarVertListView3ButtonClick()
{
    const int index = DCOutBarVertListView3->ItemIndex();
    if (index < 1) {
        static_cast<ClipHelpBalloon *>(m_forms.form(2))
            ->ShowText(u8q(QuickPaste::kInstructions), QPoint(x() + width() + 2, y() + 50));
        return;
    }
    if (index > QuickPaste::kSlotCount)
        return;
    ItemListItem *slot = DCOutBarVertListView3->Items()[index];
    const QString current = qtText(QuickPaste::editText(slot->Caption()));
    const QString answer =
        Kit::InputBox(u8q(QuickPaste::kEditorTitle), u8q(QuickPaste::editorPrompt(index)), current);
    // A cancel answers the current text, so a slot never set still gets its "CTRL+n " caption.
    slot->setCaption(QuickPaste::slotCaption(index, ansiText(answer)));
}
