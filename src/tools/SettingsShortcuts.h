#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

#include <array>
#include <string_view>

class FlatPanel;
class QPushButton;

// The settings shortcuts: twelve buttons on a flat panel, eleven of which start a Control Panel applet
// command line (the shell opens the desktop's matching settings page) and one closes the window.
class SettingsShortcuts : public KitForm
{
    Q_OBJECT
public:
    explicit SettingsShortcuts(const Platform::Services &services, QWidget *parent = nullptr);

    struct Shortcut {
        int x;
        int y;
        const char *caption;
        std::string_view commandLine; // empty: the button closes the window
    };
    static constexpr int kShortcutCount = 12;
    static const std::array<Shortcut, kShortcutCount> kShortcuts;

    FlatPanel *panel = nullptr;
    std::array<QPushButton *, kShortcutCount> buttons{};

    // What button `index` of the table does: start its command line without waiting, or close the window.
    void shortcutClicked(int index);

private:
    Platform::Services m_services;
};
