/*
 * Builds an empty 348x345 form titled 系统加载进程清理; the services go unused.
 */
#include "tools/Unit8.h"

TForm8::TForm8(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("Form8"), QStringLiteral("系统加载进程清理"), QSize(348, 345), Caption::Strip, parent)
{
}
