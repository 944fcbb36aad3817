#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

class TXP_Url;

// The About window: the picture, four notes, the maker's other products and three links.
class TForm16 : public KitForm
{
    Q_OBJECT
public:
    explicit TForm16(const Platform::Services &services, QWidget *parent = nullptr);

    TXP_Url *DownloadLink = nullptr;
    TXP_Url *ContactLink = nullptr;
    TXP_Url *SiteLink = nullptr;
};
