#pragma once

#include "web/BrowserWindow.h"

// The bookmarks browser window: pages of useful lookups and common sites, without scroll bars.
class BookmarksBrowser : public BrowserWindow
{
    Q_OBJECT
public:
    explicit BookmarksBrowser(const Platform::Services &services, QWidget *parent = nullptr);

    // As tall as the sidebar beside it.
    void onCreated() override;
};
