#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The online TV browser window.
class TForm15 : public KitForm
{
    Q_OBJECT
public:
    explicit TForm15(const Platform::Services &services, QWidget *parent = nullptr);
};
