/*
 * Sets up the online TV window as a browser window whose pages keep their scroll bars.
 */
#include "web/TvBrowser.h"

TvBrowser::TvBrowser(const Platform::Services &services, QWidget *parent)
    : BrowserWindow(QStringLiteral("TvBrowser"), QStringLiteral("高速在线电视"), QSize(371, 390),
                    QRect(8, 32, 353, 351), ScrollBars::Keep, services, parent)
{}
