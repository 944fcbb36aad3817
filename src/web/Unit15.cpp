/*
 * Builds a captioned KitForm with the online TV window's title and size.
 */
#include "web/Unit15.h"

TForm15::TForm15(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("Form15"), QStringLiteral("高速在线电视"), QSize(371, 390), Caption::Strip,
              parent)
{}
