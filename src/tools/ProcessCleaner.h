#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The process cleaner.
class ProcessCleaner : public KitForm
{
    Q_OBJECT
public:
    explicit ProcessCleaner(const Platform::Services &services, QWidget *parent = nullptr);
};
