#include "tools/SettingsShortcuts.h"

SettingsShortcuts::SettingsShortcuts(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("SettingsShortcuts"), QStringLiteral("系统相关属相项目设置"), QSize(329, 198), Caption::Strip, parent)
{
}
