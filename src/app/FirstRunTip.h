#pragma once

#include "kit/BalloonForm.h"
#include "platform/Platform.h"

class FlatCheckBox;

// The first-run tip: a balloon telling how the sidebar comes out, shown for three seconds on the first
// starts.
class FirstRunTip : public BalloonForm
{
    Q_OBJECT
public:
    explicit FirstRunTip(const Platform::Services &services, QWidget *parent = nullptr);

    void onDestroying() override;

    // Shows the tip without making it modal, paints it at once, then blocks the GUI thread for the given
    // time (no input, painting or timers meanwhile) and hides it again.
    void showBlocking(int milliseconds);

    // "下次启动软件时不再显示": ticked from the start; its state is written at exit.
    FlatCheckBox *dontShowAgainBox() const { return m_dontShowAgain; }

private:
    FlatCheckBox *m_dontShowAgain = nullptr;
};
