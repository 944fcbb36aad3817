/*
 * Builds an empty 329x198 form titled 系统相关属相项目设置; the services go unused.
 */
#include "tools/Unit13.h"

TForm13::TForm13(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("Form13"), QStringLiteral("系统相关属相项目设置"), QSize(329, 198), Caption::Strip, parent)
{
}
