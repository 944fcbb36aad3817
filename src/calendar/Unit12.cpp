/*
 * Builds an empty 317 by 256 kit form with a strip caption.
 */
#include "calendar/Unit12.h"

TForm12::TForm12(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("Form12"), QStringLiteral("系统时间检测"), QSize(317, 256), Caption::Strip, parent)
{
}
