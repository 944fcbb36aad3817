#pragma once

#include "kit/BalloonForm.h"
#include "platform/Platform.h"

#include <QLabel>

class GradientLabel;

// The instructions balloon: a title, a text its caller sets before each show, and a link that closes it.
class ClipHelpBalloon : public BalloonForm
{
    Q_OBJECT
public:
    explicit ClipHelpBalloon(const Platform::Services &services, QWidget *parent = nullptr);

    // Sets Label1's caption ("\r" breaks the line), places the balloon with its top-left corner at `topLeft`
    // and shows it modally; returns when it is closed.
    void ShowText(const QString &text, QPoint topLeft);

    GradientLabel *Title = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *CloseLink = nullptr;

    static const QColor kFill;
};

namespace Clips {

// What the clip group's first item shows in the balloon.
QString clipInstructions();

} // namespace Clips
