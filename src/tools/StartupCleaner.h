#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The startup programs cleaner.
class StartupCleaner : public KitForm
{
    Q_OBJECT
public:
    explicit StartupCleaner(const Platform::Services &services, QWidget *parent = nullptr);
};
