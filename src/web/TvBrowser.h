#pragma once

#include "web/BrowserWindow.h"

// The online TV browser window; its pages keep their scroll bars.
class TvBrowser : public BrowserWindow
{
    Q_OBJECT
public:
    explicit TvBrowser(const Platform::Services &services, QWidget *parent = nullptr);
};
