#include "web/MagazineBrowser.h"

MagazineBrowser::MagazineBrowser(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("MagazineBrowser"), QStringLiteral("精彩网络电子杂志"), QSize(422, 455), Caption::Strip,
              parent)
{}
