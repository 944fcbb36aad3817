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

    // Sets the text ("\r" breaks the line), places the balloon with its top-left corner at `topLeft` and
    // shows it modally; returns when it is closed.
    void showText(const QString &text, QPoint topLeft);

    GradientLabel *title() const { return m_title; }
    QLabel *textLabel() const { return m_text; }
    QLabel *closeLink() const { return m_closeLink; }

    static const QColor kFill;
    // The close link: blue, red under the pointer, purple once used (as the info page's mail link).
    static const QColor kLinkColor;
    static const QColor kLinkHoverColor;
    static const QColor kLinkVisitedColor;

private:
    GradientLabel *m_title = nullptr;
    QLabel *m_text = nullptr;
    QLabel *m_closeLink = nullptr;
};

namespace Clips {

// What the clip group's first item shows in the balloon.
QString clipInstructions();

} // namespace Clips
