/*
 * Fills the sidebar's tools list with nine captions from a fixed table and turns a click into the
 * table entry at the selected list index. An entry with a window number shows that form from the
 * form set, modal and placed beside the sidebar; the entry with 0 asks for confirmation and then
 * empties the recycle bin through the shell.
 */
#include "app/ToolsGroup.h"

#include "app/FormSet.h"
#include "app/SidebarPlaces.h"
#include "base/AnsiText.h"
#include "kit/KitForm.h"
#include "kit/MessageBoxes.h"
#include "widgets/GroupBar.h"
#include "widgets/ImageList.h"
#include "widgets/ItemList.h"

namespace {

struct Tool {
    const char *caption;
    int window; // in the window set; 0 for the recycle bin
};
// The table's order is the list's order: list item k runs kTools[k], so moving a caption here
// changes which tool a click opens.
constexpr Tool kTools[] = {
    {"系统开机程序清理", 7}, {"系统加载程序清理", 8},  {"硬盘垃圾文件清理", 9},
    {"硬件信息检测", 10},    {"IE浏览器项设置", 11},   {"回收站清理", 0},
    {"系统时间检测", 12},    {"电脑相关属相设置", 13}, {"系统内存整理优化", 14},
};
constexpr int kToolCount = int(std::size(kTools));

} // namespace

ToolsGroup::ToolsGroup(ItemList *list, const FormSet &forms, Platform::Shell *shell, QWidget *sidebar)
    : QObject(sidebar), m_list(list), m_forms(forms), m_shell(shell), m_sidebar(sidebar)
{
    for (const Tool &tool : kTools) {
        ItemListItem *item = m_list->addItem();
        // Captions are UTF-8 literals, converted to the ANSI form the list holds; every item uses
        // image 0.
        item->setCaption(Ansi::fromUtf8(tool.caption));
        item->setImageIndex(0);
    }
    // Sender and item are ignored: showTool works from the list's selected index instead.
    m_list->onItemClicked = [this](QObject *, ItemListItem *) { onToolClicked(); };
}

void ToolsGroup::onToolClicked()
{
    showTool(m_list->selectedIndex());
}

void ToolsGroup::showTool(int index)
{
    if (index < 0 || index >= kToolCount)
        return;
    // Window 0 is caught before any form lookup, since the form set is never asked for number 0.
    if (kTools[index].window == 0) {
        if (Kit::showTypedBox(QStringLiteral("将清空回收站中的所有内容，请确认删除！"),
                              Kit::BoxKind::Confirmation, Kit::YesButton | Kit::NoButton) == Kit::Answer::Yes)
            emptyRecycleBin();
        return;
    }
    // The form is used without a null check, so each nonzero window number in kTools must exist in
    // the form set.
    KitForm *tool = m_forms.form(kTools[index].window);
    tool->move(SidebarPlaces::toolWindow(m_sidebar));
    tool->showModal();
}

void ToolsGroup::emptyRecycleBin()
{
    if (!m_shell->emptyRecycleBin())
        Kit::showTypedBox(QStringLiteral("回收站（桌面的废纸篓）无法使用。"), Kit::BoxKind::Error,
                          Kit::OkButton);
}
