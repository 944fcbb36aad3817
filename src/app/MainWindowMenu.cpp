// The main window's context menu, the About label and the About window.
#include "app/FormSet.h"
#include "app/InfoPage.h"
#include "app/Maker.h"
#include "app/SidebarArt.h"
#include "app/MainWindow.h"
#include "kit/MessageBoxes.h"
#include "kit/XPMenu.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>

namespace {

// Only the text colour is set; the transparent background keeps whatever lies behind the label
// showing, and name() gives the colour as #rrggbb.
void setTextColor(QLabel *label, const QColor &color)
{
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
}

} // namespace

// The menu reads About, separator, contact, site; icons.value(i) gives a null pixmap, and so an
// action with no icon, when the art list has fewer entries.
void MainWindow::createPopupMenu()
{
    const QList<QPixmap> icons = SidebarArt::imageList1();
    PopupMenu1 = new XPMenu(this);
    N4 = PopupMenu1->addAction(QIcon(icons.value(3)), QStringLiteral("关于软件"));
    N3 = PopupMenu1->addSeparator();
    N1 = PopupMenu1->addAction(QIcon(icons.value(1)), QStringLiteral("联系软件作者"));
    N2 = PopupMenu1->addAction(QIcon(icons.value(2)), QStringLiteral("下载更多精彩软件"));
    connect(N4, &QAction::triggered, this, &MainWindow::N4Click);
    connect(N1, &QAction::triggered, this, &MainWindow::N1Click);
    connect(N2, &QAction::triggered, this, &MainWindow::N2Click);
}

// One pixel past the window's right edge, at the pointer's height: a window at x 100 and 180 wide
// opens the menu at x 281.
QPoint MainWindow::popupPoint() const
{
    return QPoint(x() + width() + 1, QCursor::pos().y());
}

QPoint MainWindow::toolWindowPos() const
{
    return QPoint(x() + width() + 1, y());
}

void MainWindow::DCOutBar1MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        PopupMenu1->popup(popupPoint());
}

// This runs on every mouse move over the label, through eventFilter, so the label turns red and
// the menu pops up again while the pointer moves.
void MainWindow::Label4MouseMove()
{
    setTextColor(FlatPanel1->Label4, QColor(255, 0, 0));
    PopupMenu1->popup(popupPoint());
}

void MainWindow::Label4MouseLeave()
{
    setTextColor(FlatPanel1->Label4, QColor(0, 0, 0));
}

// The About window comes up 100 pixels right of the window, top aligned, and blocks until it is
// closed.
void MainWindow::N4Click()
{
    KitForm *about = m_forms.form(16);
    about->move(x() + width() + 100, y());
    about->ShowModal();
}

void MainWindow::N1Click()
{
    if (Kit::MessageDlg(
            QStringLiteral("任何意见、建议、疑问、看法……\r请及时联系作者？\r\r马上给作者发送电子邮件？"),
            Kit::DlgType::Confirmation, Kit::mbYes | Kit::mbNo) != Kit::ModalResult::Yes)
        return;
    m_services.shell->openDocument(Maker::mailTo(QStringLiteral("联系〖Lumatrel〗")).toStdString());
}

void MainWindow::N2Click()
{
    if (Kit::MessageDlg(QStringLiteral("Orvane电脑工作室提供各类精品下载……\r\r马上访问〖Orvane电脑〗网站？"),
                        Kit::DlgType::Confirmation, Kit::mbYes | Kit::mbNo) != Kit::ModalResult::Yes)
        return;
    m_services.shell->openDocument(Maker::webSite().toStdString());
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (FlatPanel1 && watched == FlatPanel1->Label4) {
        if (event->type() == QEvent::MouseMove)
            Label4MouseMove();
        else if (event->type() == QEvent::Leave)
            Label4MouseLeave();
    }
    // The base filter's answer is returned, so the hover handling never stops the label from
    // getting its events.
    return KitForm::eventFilter(watched, event);
}
