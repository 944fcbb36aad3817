#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

class UrlLabel;

// The About window: the picture, four notes, the maker's other products and three links.
class AboutWindow : public KitForm
{
    Q_OBJECT
public:
    explicit AboutWindow(const Platform::Services &services, QWidget *parent = nullptr);

    UrlLabel *DownloadLink = nullptr;
    UrlLabel *ContactLink = nullptr;
    UrlLabel *SiteLink = nullptr;
};
