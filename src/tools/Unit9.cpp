/*
 * Builds an empty 448x308 form titled 系统垃圾文件清理; the services go unused.
 */
#include "tools/Unit9.h"

TForm9::TForm9(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("Form9"), QStringLiteral("系统垃圾文件清理"), QSize(448, 308), Caption::Strip, parent)
{
}
