/*
 * Builds a captioned KitForm with the magazine window's title and size.
 */
#include "web/Unit6.h"

TForm6::TForm6(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("Form6"), QStringLiteral("精彩网络电子杂志"), QSize(422, 455), Caption::Strip,
              parent)
{}
