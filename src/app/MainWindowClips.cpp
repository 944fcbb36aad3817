// Text clips on the main window: a drop stores the text as a clip file, the clip list opens the clips.
#include "app/FormSet.h"
#include "app/MainWindow.h"
#include "base/AppError.h"
#include "clips/ClipHelpBalloon.h"
#include "clips/ClipManager.h"
#include "kit/QtText.h"
#include "widgets/dcOutBar.h"

#include <QLineEdit>

void MainWindow::DropTextTarget1Drop(TDropTarget *, Drop::ShiftState, Drop::Point, Ole::DWORD &)
{
    const ClipCapture::Result result = getfilename();
    DCOutBar1->setActiveGroupIndex(1);
    // Raised after the group is open: the drop target tells the source "none" and the error box comes up
    // once the drop has finished, so the source is never kept waiting.
    if (result.outcome == ClipCapture::Outcome::Failed)
        throw AppError(result.errorText);
}

ClipCapture::Result MainWindow::getfilename()
{
    const ClipCapture::Result result = ClipCapture::capture(DropTextTarget1.DroppedText());
    if (result.named())
        Edit1->setText(qtText(result.name));
    if (result.addsItem()) {
        ItemListItem *item = DCOutBarVertListView1->Items().Add();
        item->setCaption(result.name);
        item->setImageIndex(0);
    }
    return result;
}

void MainWindow::DCOutBarVertListView1ButtonClick()
{
    const int index = DCOutBarVertListView1->ItemIndex();
    const QPoint balloonPos(x() + width() + 1, y() + 50);
    if (index == 0) {
        static_cast<ClipHelpBalloon *>(m_forms.form(2))->ShowText(Clips::clipInstructions(), balloonPos);
    } else if (index == 1) {
        static_cast<ClipManager *>(m_forms.form(3))->OpenClipFolder(balloonPos);
    } else if (index >= 2) {
        const AnsiString caption = DCOutBarVertListView1->Items()[index]->Caption();
        m_services.shell->openDocument(ClipStore::clipFilePath(caption));
    }
}
