#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The bookmarks browser window.
class BookmarksBrowser : public KitForm
{
    Q_OBJECT
public:
    explicit BookmarksBrowser(const Platform::Services &services, QWidget *parent = nullptr);
};
