/*
 * Turns a Control Panel applet command line into the matching settings program of a desktop.
 * appletOf takes the lower-cased applet file name out of a rundll32 shell32.dll,Control_RunDLL
 * line. desktopsToTry orders the desktops, putting those named in XDG_CURRENT_DESKTOP first.
 * pagesOf lists, from the kPages table, the argument vectors that could open the page on one
 * desktop. settingsCommand walks desktops and then ways, and returns the first vector whose
 * program the caller's installed test accepts.
 */
#include "platform/linux/ControlPanelApplets.h"

#include <algorithm>
#include <array>

namespace ControlPanelApplets {

namespace {

// Only ASCII letters change; bytes above 127 stay as they are.
std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return lower;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Leaves text starting at the blank that ended the word, and returns empty once only blanks are
// left. Double quotes have no meaning here.
std::string_view nextWord(std::string_view &text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

// Each desktop's page is a gnome-control-center panel, a System Settings module ("kcm_...") or else a whole
// program line, blank-separated.
struct Page {
    std::string_view applet;
    std::string_view gnome;
    std::string_view kde;
    std::string_view xfce;
};

// Modem and dialing properties have no counterpart on these desktops beyond the network pages; telephony
// dialing rules have none at all, so that button opens nothing, as it does on a Windows without the applet.
constexpr std::array<Page, 11> kPages{{
    {"access.cpl", "universal-access", "kcm_access", "xfce4-accessibility-settings"},
    {"intl.cpl", "region", "kcm_regionandlang", ""},
    {"mmsys.cpl", "sound", "kcm_pulseaudio", "pavucontrol"},
    {"appwiz.cpl", "gnome-software --mode=installed", "plasma-discover --mode Installed", ""},
    {"main.cpl", "mouse", "kcm_mouse", "xfce4-mouse-settings"},
    {"modem.cpl", "wwan", "kcm_networkmanagement", ""},
    {"desk.cpl", "display", "kcm_kscreen", "xfce4-display-settings"},
    {"timedate.cpl", "datetime", "kcm_clock", ""},
    {"telephon.cpl", "", "", ""},
    {"inetcpl.cpl", "network", "kcm_proxy", ""},
    {"powercfg.cpl", "power", "kcm_powerdevilprofilesconfig", "xfce4-power-manager-settings"},
}};

// "gnome-software --mode=installed" gives {"gnome-software", "--mode=installed"}.
Argv words(std::string_view line)
{
    Argv argv;
    for (std::string_view word = nextWord(line); !word.empty(); word = nextWord(line))
        argv.emplace_back(word);
    return argv;
}

} // namespace

// For "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl,,0" the result is "mmsys.cpl". Any other
// program or second word gives empty.
std::string appletOf(std::string_view commandLine)
{
    std::string_view rest = commandLine;
    const std::string program = lowerAscii(nextWord(rest));
    // Drops a directory part written with either kind of slash.
    const std::size_t slash = program.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
    if (name != "rundll32.exe" && name != "rundll32")
        return {};
    if (lowerAscii(nextWord(rest)) != "shell32.dll,control_rundll")
        return {};
    const std::string_view argument = nextWord(rest);
    return lowerAscii(argument.substr(0, argument.find(',')));
}

// "ubuntu:GNOME" gives Gnome, Kde, Xfce; "ubuntu" is unknown and skipped. An empty value gives the
// same three in the same order.
std::vector<Desktop> desktopsToTry(std::string_view xdgCurrentDesktop)
{
    std::vector<Desktop> order;
    const auto add = [&order](Desktop desktop) {
        if (std::find(order.begin(), order.end(), desktop) == order.end())
            order.push_back(desktop);
    };
    std::string_view rest = xdgCurrentDesktop;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string name = lowerAscii(rest.substr(0, colon));
        // With no colon left, this segment is the last one.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (name == "gnome" || name == "gnome-classic" || name == "gnome-flashback" || name == "unity")
            add(Desktop::Gnome);
        else if (name == "kde")
            add(Desktop::Kde);
        else if (name == "xfce")
            add(Desktop::Xfce);
    }
    for (Desktop desktop : {Desktop::Gnome, Desktop::Kde, Desktop::Xfce})
        add(desktop);
    return order;
}

// kPages holds lower-case names, matching what appletOf returns. An applet not in the table gives
// no ways on any desktop.
std::vector<Argv> pagesOf(Desktop desktop, std::string_view applet)
{
    const auto page =
        std::find_if(kPages.begin(), kPages.end(), [&](const Page &p) { return p.applet == applet; });
    if (page == kPages.end())
        return {};
    std::vector<Argv> ways;
    switch (desktop) {
    case Desktop::Gnome:
        // A GNOME entry containing a blank is a whole program line; a single word is a panel of
        // gnome-control-center. An empty one, as for telephon.cpl, gives nothing.
        if (page->gnome.find(' ') != std::string_view::npos)
            ways.push_back(words(page->gnome));
        else if (!page->gnome.empty())
            ways.push_back({"gnome-control-center", std::string(page->gnome)});
        break;
    case Desktop::Kde:
        // A KDE entry without the kcm_ prefix is a program line, such as plasma-discover's.
        if (!page->kde.starts_with("kcm_")) {
            if (!page->kde.empty())
                ways.push_back(words(page->kde));
        } else {
            // Plasma 6 and late Plasma 5 name System Settings alike; early Plasma 5 added a 5; kcmshell shows
            // the module alone where System Settings is not installed.
            for (const char *program : {"systemsettings", "systemsettings5", "kcmshell6", "kcmshell5"})
                ways.push_back({program, std::string(page->kde)});
        }
        break;
    case Desktop::Xfce:
        if (!page->xfce.empty())
            ways.push_back(words(page->xfce));
        break;
    }
    return ways;
}

// The first desktop that has a way wins, and within it the first way. Empty when no program is
// installed or the applet is unknown.
Argv settingsCommand(std::string_view applet, std::string_view xdgCurrentDesktop,
                     const std::function<bool(const std::string &program)> &installed)
{
    for (Desktop desktop : desktopsToTry(xdgCurrentDesktop)) {
        for (const Argv &way : pagesOf(desktop, applet)) {
            // Each way holds at least one word, so front() is valid.
            if (installed(way.front()))
                return way;
        }
    }
    return {};
}

} // namespace ControlPanelApplets
