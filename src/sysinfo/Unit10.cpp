#include "sysinfo/Unit10.h"

TForm10::TForm10(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("Form10"), QStringLiteral("系统硬件信息检测"), QSize(406, 370), Caption::Strip, parent)
{
}
