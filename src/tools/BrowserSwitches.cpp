#include "tools/BrowserSwitches.h"

BrowserSwitches::BrowserSwitches(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("BrowserSwitches"), QStringLiteral("系统浏览器项设置"), QSize(329, 456), Caption::Strip, parent)
{
}
