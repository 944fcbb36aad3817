// Text clips on the main window: a drop stores the text as a clip file, the clip list opens the clips.
#include "app/FormSet.h"
#include "app/Unit1.h"
#include "base/AppError.h"
#include "clips/Unit2.h"
#include "clips/Unit3.h"
#include "kit/QtText.h"
#include "widgets/dcOutBar.h"

#include <QLineEdit>

void TForm1::DropTextTarget1Drop(TDropTarget *, Drop::ShiftState, Drop::Point, Ole::DWORD &)
{
    const ClipCapture::Result result = getfilename();
    DCOutBar1->setActiveGroupIndex(1);
    // Raised after the group is open: the drop target tells the source "none" and the error box comes up
    // once the drop has finished, so the source is never kept waiting.
    if (result.outcome == ClipCapture::Outcome::Failed)
        throw AppError(result.errorText);
}

ClipCapture::Result TForm1::getfilename()
{
    const ClipCapture::Result result = ClipCapture::capture(DropTextTarget1.DroppedText());
    if (result.named())
        Edit1->setText(qtText(result.name));
    if (result.addsItem()) {
        TDCVertListItem *item = DCOutBarVertListView1->Items().Add();
        item->setCaption(result.name);
        item->setImageIndex(0);
    }
    return result;
}

void TForm1::DCOutBarVertListView1ButtonClick()
{
    const int index = DCOutBarVertListView1->ItemIndex();
    const QPoint balloonPos(x() + width() + 1, y() + 50);
    if (index == 0) {
        static_cast<TForm2 *>(m_forms.form(2))->ShowText(Clips::clipInstructions(), balloonPos);
    } else if (index == 1) {
        static_cast<TForm3 *>(m_forms.form(3))->OpenClipFolder(balloonPos);
    } else if (index >= 2) {
        const AnsiString caption = DCOutBarVertListView1->Items()[index]->Caption();
        m_services.shell->openDocument(ClipStore::clipFilePath(caption));
    }
}
