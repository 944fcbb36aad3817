#include "app/ClipsGroup.h"

#include "app/FormSet.h"
#include "app/SidebarPlaces.h"
#include "base/AnsiText.h"
#include "base/AppError.h"
#include "base/ProgramFiles.h"
#include "clips/ClipHelpBalloon.h"
#include "clips/ClipManager.h"
#include "clips/WidgetDropControl.h"
#include "kit/QtText.h"
#include "widgets/GroupBar.h"
#include "widgets/ImageList.h"
#include "widgets/ItemList.h"

#include <QLineEdit>

#include <sys/stat.h>

ClipsGroup::ClipsGroup(GroupBar *bar, int groupIndex, ItemList *list, const FormSet &forms,
                       Platform::Shell *shell, QWidget *sidebar)
    : QObject(sidebar), m_bar(bar), m_groupIndex(groupIndex), m_list(list),
      m_nameField(new QLineEdit(bar->group(groupIndex))), m_forms(forms), m_shell(shell), m_sidebar(sidebar)
{
    m_nameField->setGeometry(0, 0, 120, 21);
    m_nameField->lower();

    for (const char *caption : {"功能简要操作说明", "历次拖放记录"}) {
        ItemListItem *item = m_list->addItem();
        item->setCaption(Ansi::fromUtf8(caption));
        item->setImageIndex(0);
    }
    m_list->onItemClicked = [this](QObject *, ItemListItem *) { onItemClicked(); };

    m_dropTarget.setSupportedEffects(
        {TextDropTarget::Effect::Copy, TextDropTarget::Effect::Move, TextDropTarget::Effect::Link});
    m_dropTarget.setDataOnEnter(true);
    m_dropTarget.onDrop = [this](TextDropTarget &, TextDropTarget::Keys, TextDropTarget::Point,
                                 TextDropTarget::Effect &effect) { onTextDropped(effect); };
    const auto offerSafeEffect = [this](TextDropTarget &, TextDropTarget::Keys, TextDropTarget::Point,
                                        TextDropTarget::Effect &effect) { onTextDragged(effect); };
    m_dropTarget.onEnter = offerSafeEffect;
    m_dropTarget.onDragOver = offerSafeEffect;
}

void ClipsGroup::onTextDragged(TextDropTarget::Effect &effect)
{
    // Many drag sources (Qt's among them) act on the last answer of the drag rather than on the answer to the
    // drop: while the text could not be stored, a move is offered as a copy, so the source keeps its text.
    if (effect == TextDropTarget::Effect::Move && !ProgramFiles::isWritableFolder(clipFolderPath()))
        effect = TextDropTarget::Effect::Copy;
}

void ClipsGroup::createClipFolder()
{
    // Installed, the clip folder's parents in the user's data folder may not exist yet.
    ProgramFiles::makeUserFolders();
    const std::string path = clipFolderPath();
    struct stat info {
    };
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return;
    ::mkdir(path.c_str(), 0777);
}

std::string ClipsGroup::clipFolderPath()
{
    std::string path = Ansi::nativePath(ProgramFiles::clipFolder());
    path.pop_back(); // the trailing separator
    return path;
}

void ClipsGroup::registerDropTarget()
{
    m_dropTarget.registerControl(WidgetDropControl::of(m_bar));
}

void ClipsGroup::revokeDropTarget()
{
    m_dropTarget.revokeControl();
}

void ClipsGroup::onTextDropped(TextDropTarget::Effect &effect)
{
    const ClipCapture::Result result = storeClip();
    m_bar->setActiveGroupIndex(m_groupIndex);
    // The source may delete what it dragged (move) only when the text is safe in the clip folder.
    if (!result.inClipFolder())
        effect = TextDropTarget::Effect::None;
    // Raised after the group is open: the drop target tells the source "none" and the error box comes up
    // once the drop has finished, so the source is never kept waiting.
    if (result.outcome == ClipCapture::Outcome::Failed)
        throw AppError(result.errorText);
}

ClipCapture::Result ClipsGroup::storeClip()
{
    const ClipCapture::Result result = ClipCapture::capture(m_dropTarget.droppedText());
    if (result.named())
        m_nameField->setText(qtText(result.name));
    if (result.addsItem()) {
        ItemListItem *item = m_list->addItem();
        item->setCaption(result.name);
        item->setImageIndex(0);
    }
    return result;
}

void ClipsGroup::onItemClicked()
{
    const int index = m_list->selectedIndex();
    const QPoint balloonPos = SidebarPlaces::beside(m_sidebar, 1, 50);
    if (index == 0) {
        static_cast<ClipHelpBalloon *>(m_forms.form(2))->showText(Clips::clipInstructions(), balloonPos);
    } else if (index == 1) {
        static_cast<ClipManager *>(m_forms.form(3))->openClipFolder(balloonPos);
    } else if (index >= 2) {
        const AnsiString caption = m_list->item(index)->caption();
        m_shell->openDocument(ClipStore::clipFilePath(caption));
    }
}
