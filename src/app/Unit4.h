#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The first-run tip.
class TForm4 : public KitForm
{
    Q_OBJECT
public:
    explicit TForm4(const Platform::Services &services, QWidget *parent = nullptr);

    void FormDestroy() override;

    // Shows the tip without making it modal, paints it at once, then blocks the GUI thread for the given
    // time (no input, painting or timers meanwhile) and hides it again.
    void ShowBlocking(int milliseconds);
};
