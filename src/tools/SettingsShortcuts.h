#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The control panel shortcuts.
class SettingsShortcuts : public KitForm
{
    Q_OBJECT
public:
    explicit SettingsShortcuts(const Platform::Services &services, QWidget *parent = nullptr);
};
