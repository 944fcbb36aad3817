/*
 * Builds an empty 329x456 form titled 系统浏览器项设置; the services go unused.
 */
#include "tools/Unit11.h"

TForm11::TForm11(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("Form11"), QStringLiteral("系统浏览器项设置"), QSize(329, 456), Caption::Strip, parent)
{
}
