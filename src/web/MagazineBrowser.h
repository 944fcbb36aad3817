#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The e-magazine browser window.
class MagazineBrowser : public KitForm
{
    Q_OBJECT
public:
    explicit MagazineBrowser(const Platform::Services &services, QWidget *parent = nullptr);
};
