/*
 * Sets up the About window's frame; the services go unused.
 */
#include "app/Unit16.h"

TForm16::TForm16(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("Form16"), QStringLiteral("关于软件"), QSize(398, 349), Caption::Strip, parent)
{
}
