/*
 * Declares a kit form built from platform services and an optional parent.
 */
#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The system time window.
class TForm12 : public KitForm
{
    Q_OBJECT
public:
    explicit TForm12(const Platform::Services &services, QWidget *parent = nullptr);
};
