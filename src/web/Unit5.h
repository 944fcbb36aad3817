/*
 * Declares a captioned form class for the bookmarks browser window.
 */
#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The bookmarks browser window.
class TForm5 : public KitForm
{
    Q_OBJECT
public:
    explicit TForm5(const Platform::Services &services, QWidget *parent = nullptr);
};
