#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The junk file cleaner.
class JunkCleaner : public KitForm
{
    Q_OBJECT
public:
    explicit JunkCleaner(const Platform::Services &services, QWidget *parent = nullptr);
};
