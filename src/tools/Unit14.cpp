/*
 * Builds an empty 368x285 form titled 系统内存整理优化; the services go unused.
 */
#include "tools/Unit14.h"

TForm14::TForm14(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("Form14"), QStringLiteral("系统内存整理优化"), QSize(368, 285), Caption::Strip, parent)
{
}
