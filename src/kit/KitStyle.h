#pragma once

#include <QColor>
#include <QFont>

// The look shared by the kit's controls: colours and fonts in one place.
namespace KitStyle {

// Registers the family substitutions for the captions' fonts: fontconfig knows no "宋体", so it is mapped to
// the installed serif CJK face. Call once after the application object exists.
void installFontSubstitutions();

// "宋体" at a pixel size (the windows' font is "宋体" 13 pixels).
QFont songTi(int pixelSize, bool bold = false);

QColor faceColor();        // the face colour of buttons: the windows' background
QColor frameColor();       // the 1-pixel outline of a borderless window
QColor captionTop();       // the caption strip's gradient, top to bottom
QColor captionBottom();
QColor balloonFill();      // the yellowish fill of the balloon windows
QColor flatBorder();       // the 1-pixel border of the flat controls
QColor flatHot();          // the flat controls' border while the mouse is over them

} // namespace KitStyle
