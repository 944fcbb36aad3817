/*
 * Answers operating-system questions from uname, an os-release text, the DRM entries under sysfs
 * and the X server's RandR extension. versionInfo feeds the uname strings and the os-release text
 * to makeVersionInfo, which reads its names through osReleaseValue. displayDevices lists the DRM
 * cards, names each through the PCI id database or its driver link, and numbers them with the
 * primary card first. currentDisplayFrequency opens an X connection of its own, lets
 * primaryOutputRate follow an output to its CRTC's mode and compute the rate with modeRefreshRate,
 * and falls back to the rate of the older RandR screen configuration.
 */
#include "platform/linux/LinuxOperatingSystem.h"

#include "platform/linux/LinuxPciIds.h"
#include "platform/linux/LinuxTaskbar.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/utsname.h>

namespace Platform {

namespace fs = std::filesystem;

namespace {

// An unreadable file gives an empty string.
std::string readAll(const std::string &path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An unreadable or empty file gives an empty string.
std::string firstLine(const std::string &path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The leading decimal number of a text; 0 without one.
std::uint32_t leadingNumber(std::string_view text, std::size_t &pos)
{
    std::uint32_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
        value = value * 10 + std::uint32_t(text[pos++] - '0');
    return value;
}

// A DRM card's name: its PCI device from the database, or the driver behind a card without PCI.
std::string adapterName(const fs::path &card, const std::string &pciIds)
{
    const fs::path device = card / "device";
    std::uint16_t vendor = 0;
    std::uint16_t id = 0;
    if (readPciId(device / "vendor", vendor) && readPciId(device / "device", id))
        return pciDisplayName(pciIds, vendor, id);
    // Without PCI ids, the name of the driver link's target; without that link, the card's own
    // name such as "card0".
    std::error_code error;
    const fs::path driver = fs::read_symlink(device / "driver", error);
    return error ? card.filename().string() : driver.filename().string();
}

std::optional<std::uint32_t> modeRate(const XRRModeInfo &mode)
{
    return LinuxOperatingSystem::modeRefreshRate(mode.dotClock, mode.hTotal, mode.vTotal,
                                                 (mode.modeFlags & RR_DoubleScan) != 0,
                                                 (mode.modeFlags & RR_Interlace) != 0);
}

std::optional<std::uint32_t> primaryOutputRate(::Display *display)
{
    const Window root = DefaultRootWindow(display);
    XRRScreenResources *resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources)
        return std::nullopt;
    std::optional<std::uint32_t> rate;
    // The primary output, or else the first one that shows something.
    std::vector<RROutput> outputs;
    // The primary comes first and turns up again in the full list; the loop stops at the first
    // output with a rate, so the repeat matters only when the primary yields none.
    if (const RROutput primary = XRRGetOutputPrimary(display, root))
        outputs.push_back(primary);
    outputs.insert(outputs.end(), resources->outputs, resources->outputs + resources->noutput);
    for (const RROutput output : outputs) {
        XRROutputInfo *info = XRRGetOutputInfo(display, resources, output);
        if (!info)
            continue;
        // The CRTC id is copied out before the info is freed.
        const RRCrtc crtc = info->crtc;
        XRRFreeOutputInfo(info);
        // An output with no CRTC shows nothing and is skipped.
        if (!crtc)
            continue;
        XRRCrtcInfo *crtcInfo = XRRGetCrtcInfo(display, resources, crtc);
        if (!crtcInfo)
            continue;
        const RRMode mode = crtcInfo->mode;
        XRRFreeCrtcInfo(crtcInfo);
        // The CRTC names its mode by id; the timing lives in the screen resources' mode list.
        for (int i = 0; i < resources->nmode; ++i) {
            if (resources->modes[i].id == mode)
                rate = modeRate(resources->modes[i]);
        }
        if (rate)
            break;
    }
    XRRFreeScreenResources(resources);
    return rate;
}

} // namespace

std::optional<std::uint32_t> LinuxOperatingSystem::modeRefreshRate(std::uint64_t dotClock, unsigned hTotal,
                                                                   unsigned vTotal, bool doubleScan,
                                                                   bool interlace)
{
    // Double scan draws each line twice and interlace shows half the lines per field, so the line
    // count is scaled both ways.
    double lines = vTotal;
    if (doubleScan)
        lines *= 2;
    if (interlace)
        lines /= 2;
    if (dotClock == 0 || hTotal == 0 || lines <= 0)
        return std::nullopt;
    // A 148500000 Hz clock over 2200 x 1125 gives 60; with interlace the 1125 lines become 562.5,
    // so a 74250000 Hz clock also gives 60.
    return static_cast<std::uint32_t>(std::lround(double(dotClock) / (double(hTotal) * lines)));
}

LinuxOperatingSystem::LinuxOperatingSystem(std::string sysRoot, std::string pciIds, std::string osRelease)
    : m_sysRoot(std::move(sysRoot)), m_pciIds(std::move(pciIds)), m_osRelease(std::move(osRelease))
{}

std::string LinuxOperatingSystem::osReleaseValue(std::string_view osRelease, std::string_view key)
{
    std::istringstream lines{std::string(osRelease)};
    std::string line;
    while (std::getline(lines, line)) {
        // The key must fill the line's start and be followed by '=', so "NAME" does not match
        // "PRETTY_NAME=...".
        if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0 || line[key.size()] != '=')
            continue;
        std::string_view raw = std::string_view(line).substr(key.size() + 1);
        while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\r'))
            raw.remove_suffix(1);
        std::string value;
        // One pair of surrounding double or single quotes is dropped; a missing closing quote is
        // tolerated.
        const char quote = !raw.empty() && (raw.front() == '"' || raw.front() == '\'') ? raw.front() : 0;
        if (quote) {
            raw.remove_prefix(1);
            if (!raw.empty() && raw.back() == quote)
                raw.remove_suffix(1);
        }
        for (std::size_t i = 0; i < raw.size(); ++i) {
            // A backslash takes the next character literally, except in single quotes, so NAME="A
            // \"B\"" gives A "B". A trailing backslash stays.
            if (raw[i] == '\\' && quote != '\'' && i + 1 < raw.size())
                ++i;
            value += raw[i];
        }
        return value;
    }
    // A key that is absent gives an empty string.
    return {};
}

OsVersionInfo LinuxOperatingSystem::makeVersionInfo(std::string_view release, std::string_view version,
                                                    std::string_view osRelease)
{
    OsVersionInfo info;
    info.platformId = kPlatformLinux;
    std::size_t pos = 0;
    // A release of "N.M.rest" gives major N and minor M; the minor stays as OsVersionInfo sets it
    // when no dot follows.
    info.majorVersion = leadingNumber(release, pos);
    if (pos < release.size() && release[pos] == '.') {
        ++pos;
        info.minorVersion = leadingNumber(release, pos);
    }
    // The kernel's build count: "#35~22.04.1-Ubuntu SMP ..." is build 35.
    if (const std::size_t hash = version.find('#'); hash != std::string_view::npos) {
        pos = hash + 1;
        info.buildNumber = leadingNumber(version, pos);
    }
    // The whole release string, suffix included.
    info.servicePack = std::string(release);

    std::string name = osReleaseValue(osRelease, "PRETTY_NAME");
    // Without PRETTY_NAME, NAME followed by VERSION, or NAME alone when either is empty.
    if (name.empty()) {
        name = osReleaseValue(osRelease, "NAME");
        const std::string versionText = osReleaseValue(osRelease, "VERSION");
        if (!name.empty() && !versionText.empty())
            name += " " + versionText;
    }
    info.distribution = name;
    return info;
}

OsVersionInfo LinuxOperatingSystem::versionInfo()
{
    utsname names{};
    uname(&names);
    std::string osRelease = readAll(m_osRelease);
    // The fallback applies only to the default path; any other configured path that reads empty
    // stays empty.
    if (osRelease.empty() && m_osRelease == "/etc/os-release")
        osRelease = readAll("/usr/lib/os-release");
    return makeVersionInfo(names.release, names.version, osRelease);
}

std::vector<DisplayDevice> LinuxOperatingSystem::displayDevices()
{
    // The cards, not their connectors ("card0", not "card0-HDMI-A-1"), in number order.
    std::vector<std::pair<int, fs::path>> cards;
    std::error_code error;
    // The error_code form turns a missing directory into an empty listing, not an exception.
    for (const fs::directory_entry &entry : fs::directory_iterator(m_sysRoot + "/class/drm", error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= 4 || name.compare(0, 4, "card") != 0 ||
            !std::all_of(name.begin() + 4, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        // The number is all digits, as checked just above.
        cards.emplace_back(std::stoi(name.substr(4)), entry.path());
    }
    // Sorting by number puts card10 after card2.
    std::sort(cards.begin(), cards.end());

    // The card the firmware started on is the primary one; without such a mark, the first card.
    std::size_t primary = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (firstLine((cards[i].second / "device" / "boot_vga").string()) == "1") {
            primary = i;
            break;
        }
    }
    std::vector<DisplayDevice> devices;
    if (cards.empty())
        return devices;
    // With cards 0, 1 and 2 and boot_vga on card1: Display1 is card1, Display2 card0, Display3
    // card2.
    devices.push_back(
        {"\\\\.\\Display1", adapterName(cards[primary].second, m_pciIds), DISPLAY_DEVICE_PRIMARY_DEVICE | 1});
    int number = 2;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i != primary)
            devices.push_back(
                {"\\\\.\\Display" + std::to_string(number++), adapterName(cards[i].second, m_pciIds), 0});
    }
    return devices;
}

std::optional<std::uint32_t> LinuxOperatingSystem::currentDisplayFrequency()
{
    ::Display *display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    std::optional<std::uint32_t> rate;
    int eventBase = 0;
    int errorBase = 0;
    // The RandR calls are made only when the server offers the extension.
    if (XRRQueryExtension(display, &eventBase, &errorBase)) {
        rate = primaryOutputRate(display);
        if (!rate) {
            // A server with only the first version of the extension still knows the rate of its mode.
            if (XRRScreenConfiguration *config = XRRGetScreenInfo(display, DefaultRootWindow(display))) {
                const short current = XRRConfigCurrentRate(config);
                if (current > 0)
                    rate = static_cast<std::uint32_t>(current);
                XRRFreeScreenConfigInfo(config);
            }
        }
    }
    XCloseDisplay(display);
    return rate;
}

// Leaves the work to hideProgramTaskbarEntries; none of this object's paths take part.
void LinuxOperatingSystem::hideTaskbarButton()
{
    hideProgramTaskbarEntries();
}

} // namespace Platform
