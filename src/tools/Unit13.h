/*
 * Declares a form class whose constructor only takes the services; it adds no members.
 */
#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

// The control panel shortcuts.
class TForm13 : public KitForm
{
    Q_OBJECT
public:
    explicit TForm13(const Platform::Services &services, QWidget *parent = nullptr);
};
