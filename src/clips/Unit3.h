/*
 * Declares TForm3, the clip manager form, built from platform services.
 */
#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The clip manager.
class TForm3 : public KitForm
{
    Q_OBJECT
public:
    explicit TForm3(const Platform::Services &services, QWidget *parent = nullptr);
};
