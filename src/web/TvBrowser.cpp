#include "web/TvBrowser.h"

TvBrowser::TvBrowser(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("TvBrowser"), QStringLiteral("高速在线电视"), QSize(371, 390), Caption::Strip,
              parent)
{}
