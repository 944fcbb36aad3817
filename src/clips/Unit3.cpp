/*
 * Constructs the clip manager: a 400×281 form with a strip caption.
 */
#include "clips/Unit3.h"

TForm3::TForm3(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("Form3"), QStringLiteral("Lumatrel"), QSize(400, 281), Caption::Strip, parent)
{
}
