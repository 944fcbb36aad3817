#include "tools/MemoryOptimizer.h"

MemoryOptimizer::MemoryOptimizer(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("MemoryOptimizer"), QStringLiteral("系统内存整理优化"), QSize(368, 285), Caption::Strip, parent)
{
}
