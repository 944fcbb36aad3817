#include "clips/Unit2.h"

TForm2::TForm2(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("Form2"), QStringLiteral(""), QSize(251, 161), Caption::None, parent)
{
}
