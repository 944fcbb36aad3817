// The tools list of the main window: each item shows a tool window, one empties the recycle bin.
#include "app/FormSet.h"
#include "app/MainWindow.h"
#include "kit/MessageBoxes.h"

namespace {

// The tool window of each item of the tools list; 0 for the recycle bin item.
constexpr int kToolForms[] = {7, 8, 9, 10, 11, 0, 12, 13, 14};

} // namespace

void MainWindow::dispatchTool(int index)
{
    if (index < 0 || index > 8)
        return;
    if (kToolForms[index] == 0) {
        if (Kit::MessageDlg(QStringLiteral("将清空回收站中的所有内容，请确认删除！"),
                            Kit::DlgType::Confirmation, Kit::mbYes | Kit::mbNo) == Kit::ModalResult::Yes)
            EmptyRecycleBin();
        return;
    }
    KitForm *tool = m_forms.form(kToolForms[index]);
    tool->move(toolWindowPos());
    tool->ShowModal();
}

void MainWindow::EmptyRecycleBin()
{
    if (!m_services.shell->emptyRecycleBin())
        Kit::MessageDlg(QStringLiteral("Failed to load Shell32.dll."), Kit::DlgType::Error, Kit::mbOK);
}
