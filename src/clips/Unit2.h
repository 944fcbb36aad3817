/*
 * Declares TForm2, the instructions balloon window, built from platform services.
 */
#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The instructions balloon.
class TForm2 : public KitForm
{
    Q_OBJECT
public:
    explicit TForm2(const Platform::Services &services, QWidget *parent = nullptr);
};
