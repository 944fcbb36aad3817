/*
 * Defines the fixed colours of the SystemColors set. Each function returns one constant RGB value,
 * except btnFace, which asks the kit style for its face colour on every call.
 */
#include "widgets/WidgetTypes.h"

#include "kit/KitStyle.h"

namespace SystemColors {

QColor btnFace()
{
    return KitStyle::faceColor();
}
QColor btnShadow()
{
    return QColor(172, 168, 153);
}
QColor btnHighlight()
{
    return QColor(255, 255, 255);
}
QColor btnText()
{
    return QColor(0, 0, 0);
}
QColor dkShadow3D()
{
    return QColor(113, 111, 100);
}
QColor light3D()
{
    return QColor(241, 239, 226);
}
QColor window()
{
    return QColor(255, 255, 255);
}
QColor grayText()
{
    return QColor(172, 168, 153);
}
QColor windowFrame()
{
    return QColor(0, 0, 0);
}

} // namespace SystemColors
