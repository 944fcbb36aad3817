/*
 * Supplies the button face colour by reading the kit style's face colour.
 */
#include "widgets/SystemColors.h"

#include "kit/KitStyle.h"

QColor SystemColors::btnFace()
{
    return KitStyle::faceColor();
}
