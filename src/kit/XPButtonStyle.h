#pragma once

class QStyle;

namespace Kit {

// The style of the kit's push buttons: XP-like rounded buttons with a 1-pixel dark blue border, a light
// gradient face, an orange rim under the mouse and a blue rim on the default button. One instance lives as
// long as the application; give it to a button with QWidget::setStyle.
QStyle *xpButtonStyle();

} // namespace Kit
