#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The hardware information window.
class TForm10 : public KitForm
{
    Q_OBJECT
public:
    explicit TForm10(const Platform::Services &services, QWidget *parent = nullptr);
};
