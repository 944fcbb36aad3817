#pragma once

// Types shared by the group bar and its lists: the published enumerations, the event signatures and the
// system colours the controls are drawn with.

#include <QColor>
#include <Qt>
#include <functional>

class QObject;

enum TBorderStyle { bsNone, bsSingle };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TBackGroundMode { bkmNone, bkmGradientHorz, bkmGradientVert, bkmCenter, bkmStretch, bkmTile };
enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum TSelectionType { stStandard, stExpanded };

using TNotifyEvent = std::function<void(QObject *Sender)>;
using TMouseEvent =
    std::function<void(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;

// The system colours of the classic look, with the kit's face colour.
namespace SystemColors {
QColor btnFace();
QColor btnShadow();
QColor btnHighlight();
QColor btnText();
QColor dkShadow3D();
QColor light3D();
QColor window();
QColor grayText();
QColor windowFrame();
} // namespace SystemColors
