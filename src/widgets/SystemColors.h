#pragma once

#include <QColor>

// The system colours of the classic look, with the kit's face colour.
namespace SystemColors {

QColor btnFace();
inline const QColor kBtnShadow{172, 168, 153};
inline const QColor kBtnHighlight{255, 255, 255};
inline const QColor kBtnText{0, 0, 0};
inline const QColor kDkShadow3D{113, 111, 100};
inline const QColor kLight3D{241, 239, 226};
inline const QColor kWindow{255, 255, 255};
inline const QColor kGrayText{172, 168, 153};
inline const QColor kWindowFrame{0, 0, 0};

} // namespace SystemColors
