/*
 * Builds an empty 335x252 form titled 系统开机程序清理; the services go unused.
 */
#include "tools/Unit7.h"

TForm7::TForm7(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("Form7"), QStringLiteral("系统开机程序清理"), QSize(335, 252), Caption::Strip, parent)
{
}
