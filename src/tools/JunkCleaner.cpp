#include "tools/JunkCleaner.h"

JunkCleaner::JunkCleaner(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("JunkCleaner"), QStringLiteral("系统垃圾文件清理"), QSize(448, 308), Caption::Strip, parent)
{
}
