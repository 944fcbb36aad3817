#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The online TV browser window.
class TvBrowser : public KitForm
{
    Q_OBJECT
public:
    explicit TvBrowser(const Platform::Services &services, QWidget *parent = nullptr);
};
