#include "tools/ProcessCleaner.h"

ProcessCleaner::ProcessCleaner(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("ProcessCleaner"), QStringLiteral("系统加载进程清理"), QSize(348, 345), Caption::Strip, parent)
{
}
