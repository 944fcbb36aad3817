#pragma once

#include "web/BrowserWindow.h"

// The e-magazine browser window: its start page lists the magazines by kind, without scroll bars.
class MagazineBrowser : public BrowserWindow
{
    Q_OBJECT
public:
    explicit MagazineBrowser(const Platform::Services &services, QWidget *parent = nullptr);

    static constexpr const char *kStartPage = "dianzi.htm";

    // As tall as the sidebar beside it; the start page is shown from the first showing on.
    void onCreated() override;
};
