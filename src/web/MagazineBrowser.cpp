/*
 * Sets up the magazine window with hidden scroll bars; on creation it takes the sidebar's height
 * and asks for its start page from the program folder.
 */
#include "web/MagazineBrowser.h"

MagazineBrowser::MagazineBrowser(const Platform::Services &services, QWidget *parent)
    : BrowserWindow(QStringLiteral("MagazineBrowser"), QStringLiteral("精彩网络电子杂志"), QSize(422, 455),
                    QRect(4, 30, 412, 419), ScrollBars::Hide, services, parent)
{}

void MagazineBrowser::onCreated()
{
    setFixedHeight(sidebarHeight(height()));
    navigateToProgramFile(kStartPage);
}
