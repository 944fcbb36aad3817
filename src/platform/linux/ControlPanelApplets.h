#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Which settings page of the Linux desktop stands for a Control Panel applet command line
// ("rundll32.exe shell32.dll,Control_RunDLL Main.cpl"). Pure: the caller says which desktop runs and which
// programs are installed.
namespace ControlPanelApplets {

enum class Desktop { Gnome, Kde, Xfce };

using Argv = std::vector<std::string>;

// The applet file name of an applet command line in lower case ("main.cpl"), without the page that may follow
// it (",,0"); empty for any other command line.
std::string appletOf(std::string_view commandLine);

// The desktops to try for a settings page: those named in XDG_CURRENT_DESKTOP ("ubuntu:GNOME") first, in its
// order, then the others.
std::vector<Desktop> desktopsToTry(std::string_view xdgCurrentDesktop);

// The ways a desktop opens the page of an applet, best first; none when it has no such page.
std::vector<Argv> pagesOf(Desktop desktop, std::string_view applet);

// The command that opens the page of an applet: the first way of the first desktop to try whose program is
// installed; empty when there is none.
Argv settingsCommand(std::string_view applet, std::string_view xdgCurrentDesktop,
                     const std::function<bool(const std::string &program)> &installed);

} // namespace ControlPanelApplets
