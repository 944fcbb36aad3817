#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The memory optimizer.
class MemoryOptimizer : public KitForm
{
    Q_OBJECT
public:
    explicit MemoryOptimizer(const Platform::Services &services, QWidget *parent = nullptr);
};
