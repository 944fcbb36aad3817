#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The About window.
class TForm16 : public KitForm
{
    Q_OBJECT
public:
    explicit TForm16(const Platform::Services &services, QWidget *parent = nullptr);
};
