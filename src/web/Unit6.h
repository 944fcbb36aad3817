/*
 * Declares a captioned form class for the e-magazine browser window.
 */
#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The e-magazine browser window.
class TForm6 : public KitForm
{
    Q_OBJECT
public:
    explicit TForm6(const Platform::Services &services, QWidget *parent = nullptr);
};
