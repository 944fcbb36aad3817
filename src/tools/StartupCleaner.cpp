#include "tools/StartupCleaner.h"

StartupCleaner::StartupCleaner(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("StartupCleaner"), QStringLiteral("系统开机程序清理"), QSize(335, 252), Caption::Strip, parent)
{
}
