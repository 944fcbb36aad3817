// The real processor, memory and system probes on this machine, checked against what the kernel says.
#include "platform/linux/LinuxMemory.h"
#include "platform/linux/LinuxOperatingSystem.h"
#include "platform/linux/LinuxProcessor.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "sysinfo/HardwareProbes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sched.h>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/utsname.h>

using namespace Platform;

namespace {

// Checks the Linux processor, memory and operating-system probes, and the HardwareProbes texts
// built on them, against /proc, uname, the scheduler and rlimit on the running machine, and checks
// their static parsers on fixed text. readAll, cpuinfo and meminfoKilobytes read the kernel's
// files on their own so the probes can be compared with them; readAll gives an empty string for a
// file it cannot open. The CPUID tests are built only for x86. DrmTree writes cards straight into
// a temporary sysfs, and its system() adds a PCI id list and builds a LinuxOperatingSystem on
// those paths.
std::string readAll(const std::string &path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first processor's fields of /proc/cpuinfo.
std::map<std::string, std::string> cpuinfo()
{
    std::map<std::string, std::string> fields;
    std::istringstream lines(readAll("/proc/cpuinfo"));
    std::string line;
    // Stops at the first blank line, which ends the first processor's block, so later processors
    // don't overwrite its fields.
    while (std::getline(lines, line) && !line.empty()) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string key = line.substr(0, colon);
        // Keys are padded with tabs before the colon, as in cpu family followed by a tab, so
        // trailing blanks are stripped.
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t'))
            key.pop_back();
        // The value starts two characters after the colon; a line that ends at the colon gives an
        // empty value.
        fields[key] = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
    }
    return fields;
}

std::uint64_t meminfoKilobytes(const std::string &key)
{
    std::istringstream lines(readAll("/proc/meminfo"));
    std::string name;
    std::uint64_t value = 0;
    std::string unit;
    // Reads each line as name, number and the rest (the kB unit); a key absent from the file gives
    // 0.
    while (lines >> name >> value) {
        std::getline(lines, unit);
        if (name == key + ":")
            return value;
    }
    return 0;
}

} // namespace

#if defined(__x86_64__) || defined(__i386__)

TEST(LinuxProcessor, CpuIdAgreesWithProcCpuinfo)
{
    const auto kernel = cpuinfo();
    ASSERT_TRUE(kernel.count("vendor_id"));
    LinuxProcessor processor;
    EXPECT_TRUE(HardwareProbes::cpuIdAvailable(processor));

    // fillCpuMessage writes the signature and the feature word as hex text into ID1 and ID4, and
    // the decoded fields as decimal text.
    HardwareProbes::CpuSignature msg;
    HardwareProbes::fillCpuMessage(processor, msg);
    EXPECT_EQ(msg.Vendor, kernel.at("vendor_id"));

    // The record holds the signature's raw fields; the kernel adds the extended family and model to them.
    const std::uint32_t signature = std::stoul(msg.ID1, nullptr, 16);
    // For example, a signature of 0x906EA gives family 6, model 14 and extended model 9, which the
    // kernel reports as model 158.
    const std::uint32_t family = (signature >> 8) & 15;
    const std::uint32_t model = (signature >> 4) & 15;
    const std::uint32_t extendedFamily = (signature >> 20) & 0xFF;
    const std::uint32_t extendedModel = (signature >> 16) & 15;
    EXPECT_EQ(msg.Family, std::to_string(family));
    EXPECT_EQ(msg.Model, std::to_string(model));
    EXPECT_EQ(msg.Stepping, kernel.at("stepping"));
    // The kernel adds the extended family only when the base family is 15, and the extended model
    // only for families 6 and 15.
    EXPECT_EQ(std::to_string(family == 15 ? family + extendedFamily : family), kernel.at("cpu family"));
    EXPECT_EQ(std::to_string(family == 6 || family == 15 ? (extendedModel << 4) + model : model),
              kernel.at("model"));

    // The feature flags the kernel lists are the ones the feature lines name.
    std::set<std::string> flags;
    std::istringstream words(kernel.at("flags"));
    for (std::string word; words >> word;)
        flags.insert(word);
    // ID4 holds the standard feature word; each listed flag must appear in /proc/cpuinfo exactly
    // when its bit is set, fpu being bit 0 and sse bit 25.
    const std::uint32_t edx = std::stoul(msg.ID4, nullptr, 16);
    const std::pair<const char *, int> known[] = {{"fpu", 0},  {"tsc", 4},  {"msr", 5},   {"pae", 6},
                                                  {"cx8", 8},  {"apic", 9}, {"cmov", 15}, {"pat", 16},
                                                  {"mmx", 23}, {"sse", 25}};
    for (const auto &[flag, bit] : known)
        EXPECT_EQ(flags.count(flag) == 1, ((edx >> bit) & 1) == 1) << flag;

    std::vector<AnsiString> lines;
    HardwareProbes::listCpuFeatures(processor, &lines);
    // Feature lines are produced only for the vendor string this branch names; any other vendor
    // gets the single fixed line.
    if (msg.Vendor == "GenuineIntel") {
        // The first line carries the family, the third the stepping, and the FPU line appears once
        // when the fpu flag is set.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], "CPU Family " + msg.Family);
        EXPECT_EQ(lines[2], "CPU Stepping " + msg.Stepping);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "On-Chip FPU"), flags.count("fpu") ? 1 : 0);
    } else {
        EXPECT_EQ(lines, std::vector<AnsiString>{"Non-Intel or >486 Chip - Features Unknown"});
    }
}

TEST(LinuxProcessor, SystemInfoCountsTheOnlineProcessorsAsPentiumClass)
{
    const std::string text = readAll("/proc/cpuinfo");
    std::uint32_t processors = 0;
    // Counts processor entries by the key followed by a tab, one per processor listed in
    // /proc/cpuinfo.
    for (std::size_t pos = 0; (pos = text.find("processor\t", pos)) != std::string::npos; ++pos)
        ++processors;
    LinuxProcessor processor;
    const SystemInfo info = processor.systemInfo();
    EXPECT_EQ(info.processorCount, processors);
    const std::uint32_t family = std::stoul(cpuinfo().at("cpu family"));
    // The expected type is 586 from family 5 up, 486 for family 4 and 386 below that.
    EXPECT_EQ(info.processorType, family >= 5 ? 586u : family == 4 ? 486u : 386u);
    // The text is the processor count followed directly by a fixed type name, with no separator.
    EXPECT_EQ(HardwareProbes::processorTypeText(processor), std::to_string(processors) + "Intel Pentium");
}

TEST(LinuxProcessor, CounterAdvances)
{
    LinuxProcessor processor;
    const std::uint64_t t0 = processor.readTimeStampCounter();
    processor.sleep(1);
    EXPECT_GT(processor.readTimeStampCounter(), t0);
}

#endif

TEST(LinuxProcessor, ProcessorTypeByFamily)
{
    // Families 5, 6 and 15 all map to 586, and family 0 gives 0.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{0, 0},   {3, 386}, {4, 486},
                                                             {5, 586}, {6, 586}, {15, 586}};
    for (const auto &[family, type] : cases)
        EXPECT_EQ(LinuxProcessor::processorTypeForFamily(family), type) << family;
}

TEST(LinuxProcessor, PriorityIsRestoredAsFound)
{
    // Records the scheduling policy, its priority and the nice value before the probe changes
    // them.
    const int policy = sched_getscheduler(0);
    sched_param param{};
    sched_getparam(0, &param);
    // errno is cleared because getpriority can return -1 as a valid nice value.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, 0);

    LinuxProcessor processor;
    processor.raisePriority();
    processor.restorePriority();
    processor.restorePriority(); // a second restore changes nothing

    sched_param after{};
    sched_getparam(0, &after);
    EXPECT_EQ(sched_getscheduler(0), policy);
    EXPECT_EQ(after.sched_priority, param.sched_priority);
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), nice);
}

TEST(LinuxMemory, TotalsAsProcMeminfo)
{
    LinuxMemory memory;
    const MemoryStatus status = memory.status();
    // meminfo gives kB, so the totals are compared times 1024; the page-file total is physical
    // memory plus swap.
    const std::uint64_t total = meminfoKilobytes("MemTotal");
    const std::uint64_t swap = meminfoKilobytes("SwapTotal");
    EXPECT_EQ(status.totalPhysical, total * 1024);
    EXPECT_EQ(status.totalPageFile, (total + swap) * 1024);
    EXPECT_LE(status.availablePhysical, status.totalPhysical);
    EXPECT_GT(status.availablePhysical, 0u);
    EXPECT_LE(status.availablePageFile, status.totalPageFile);
    EXPECT_LE(status.loadPercent, 100u);
    EXPECT_GT(status.availableVirtual, 0u);
    EXPECT_LT(status.availableVirtual, status.totalVirtual);
#if defined(__x86_64__)
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    // The total virtual size is pinned to this constant only while RLIMIT_AS is unlimited, since a
    // limit would change it.
    if (limit.rlim_cur == RLIM_INFINITY) {
        EXPECT_EQ(status.totalVirtual, 0x7FFFFFFFF000ull);
    }
#endif
}

TEST(LinuxMemory, StatusFromMeminfoText)
{
    // First case worked through: 8000000 kB total is 8,192,000,000 bytes, 2000000 kB available is
    // 2,048,000,000, the page file is (8000000 + 1000000) kB with (2000000 + 500000) kB free, and
    // the load is 100 - 2000000 × 100 / 8000000 = 75. Without MemAvailable, MemFree + Buffers +
    // Cached = 400 kB is used instead, giving load 60. Availability above the total is cut to the
    // total, and keys match only as whole names.
    struct Case {
        const char *name;
        const char *meminfo;
        std::uint64_t totalPhys, availPhys, totalPage, availPage;
        std::uint32_t load;
    } const cases[] = {
        {"with swap",
         "MemTotal:       8000000 kB\nMemFree:  1000 kB\nMemAvailable:   2000000 kB\nSwapTotal: 1000000 "
         "kB\nSwapFree: 500000 kB\n",
         8'192'000'000, 2'048'000'000, 9'216'000'000, 2'560'000'000, 75},
        {"old kernel without MemAvailable",
         "MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 250 kB\n", 1'024'000, 409'600,
         1'024'000, 409'600, 60},
        {"available above total is capped", "MemTotal: 100 kB\nMemAvailable: 200 kB\n", 102'400, 102'400,
         102'400, 102'400, 0},
        {"key inside another key is not taken", "XMemTotal: 5 kB\nMemTotal: 10 kB\nMemAvailable: 10 kB\n",
         10'240, 10'240, 10'240, 10'240, 0},
        {"empty", "", 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const MemoryStatus status = LinuxMemory::fromMeminfo(c.meminfo);
        EXPECT_EQ(status.totalPhysical, c.totalPhys) << c.name;
        EXPECT_EQ(status.availablePhysical, c.availPhys) << c.name;
        EXPECT_EQ(status.totalPageFile, c.totalPage) << c.name;
        EXPECT_EQ(status.availablePageFile, c.availPage) << c.name;
        EXPECT_EQ(status.loadPercent, c.load) << c.name;
    }
}

TEST(LinuxOperatingSystem, VersionRecordNamesThisSystem)
{
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    LinuxOperatingSystem system;
    const OsVersionInfo info = system.versionInfo();
    EXPECT_EQ(info.platformId, kPlatformLinux);
    // servicePack carries the full kernel release, and major.minor must be its leading prefix.
    EXPECT_EQ(info.servicePack, names.release);
    const std::string prefix = std::to_string(info.majorVersion) + "." + std::to_string(info.minorVersion);
    EXPECT_EQ(std::string(names.release).rfind(prefix, 0), 0u) << prefix;
    const std::string osRelease = readAll("/etc/os-release");
    // os-release is optional; when it is missing readAll gives an empty string and the
    // distribution is not checked.
    if (!osRelease.empty()) {
        EXPECT_EQ(info.distribution, LinuxOperatingSystem::osReleaseValue(osRelease, "PRETTY_NAME"));
    }
    // The version text must contain the kernel release and must not fall back to Unknown.
    const AnsiString text = HardwareProbes::osVersionText(system);
    EXPECT_NE(text.find(names.release), std::string::npos) << text;
    EXPECT_EQ(text.find("Unknown"), std::string::npos) << text;
}

TEST(LinuxOperatingSystem, VersionRecordFromKernelAndOsRelease)
{
    // Each case gives uname's release and version strings and the os-release text; major and minor
    // come from the release, and the build is the number after # in the version, so #35~22.04.1
    // gives 35 while release 6.1.0-18 still yields build 1.
    struct Case {
        const char *name;
        const char *release, *version, *osRelease;
        std::uint32_t major, minor, build;
        const char *distribution;
    } const cases[] = {
        {"Debian", "6.1.0-18-amd64", "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)",
         "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n", 6, 1, 1,
         "Debian GNU/Linux 12 (bookworm)"},
        {"Ubuntu build count", "6.8.0-35-generic", "#35~22.04.1-Ubuntu SMP PREEMPT_DYNAMIC",
         "PRETTY_NAME='Ubuntu 22.04.4 LTS'\n", 6, 8, 35, "Ubuntu 22.04.4 LTS"},
        {"name and version without pretty name", "5.15.0", "#7 SMP",
         "NAME=Fedora\nVERSION=\"39 (Workstation)\"\n", 5, 15, 7, "Fedora 39 (Workstation)"},
        {"escapes", "4.19.0", "#2", "PRETTY_NAME=\"Say \\\"hi\\\" \\$HOME\"\n", 4, 19, 2, "Say \"hi\" $HOME"},
        {"nothing known", "", "", "", 0, 0, 0, ""},
    };
    // The distribution is PRETTY_NAME with single or double quotes removed and backslash escapes
    // undone, otherwise NAME and VERSION joined by a space; all-empty input gives zeros and an
    // empty name.
    for (const Case &c : cases) {
        const OsVersionInfo info = LinuxOperatingSystem::makeVersionInfo(c.release, c.version, c.osRelease);
        EXPECT_EQ(info.platformId, kPlatformLinux) << c.name;
        EXPECT_EQ(info.majorVersion, c.major) << c.name;
        EXPECT_EQ(info.minorVersion, c.minor) << c.name;
        EXPECT_EQ(info.buildNumber, c.build) << c.name;
        EXPECT_EQ(info.servicePack, c.release) << c.name;
        EXPECT_EQ(info.distribution, c.distribution) << c.name;
    }
}

namespace {

// A sysfs with DRM cards and a small PCI id database.
struct DrmTree {
    TempFolder root;

    // Writes the card's vendor and device ids as 0x-prefixed hex and, when given, its boot_vga
    // mark; passing null leaves that file out.
    void card(const std::string &name, const std::string &vendor, const std::string &device,
              const char *bootVga)
    {
        const std::string dir = root.path() + "sys/class/drm/" + name + "/device";
        std::filesystem::create_directories(dir);
        root.write("sys/class/drm/" + name + "/device/vendor", vendor + "\n");
        root.write("sys/class/drm/" + name + "/device/device", device + "\n");
        if (bootVga)
            root.write("sys/class/drm/" + name + "/device/boot_vga", std::string(bootVga) + "\n");
    }

    LinuxOperatingSystem system()
    {
        // Vendor lines, tab-indented device lines, a double-tab subsystem line and a class section
        // starting with C, from which the parser takes vendor and device names.
        root.write("pci.ids", "# comment\n"
                              "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n"
                              "\t731f  Navi 10 [Radeon RX 5600 OEM/5600 XT / 5700/5700 XT]\n"
                              "8086  Intel Corporation\n"
                              "\t5917  UHD Graphics 620\n"
                              "\t\t1028 0810  Subsystem name\n"
                              "\t9a49  TigerLake-LP GT2 [Iris Xe Graphics]\n"
                              "10de  NVIDIA Corporation\n"
                              "C 03  Display controller\n"
                              "\t00  VGA compatible controller\n");
        // No os-release file is written at this path; these tests read only display devices.
        return LinuxOperatingSystem(root.path() + "sys", root.path() + "pci.ids", root.path() + "os-release");
    }
};

} // namespace

TEST(LinuxOperatingSystem, DisplayAdaptersFromDrmWithTheBootCardFirst)
{
    DrmTree tree;
    // card1 carries boot_vga 1 and is listed first, card0 follows, and card2 has no mark; the
    // connector folder card0-eDP-1 and the render node renderD128 are not cards and are skipped.
    tree.card("card0", "0x8086", "0x9a49", "0");
    tree.card("card1", "0x1002", "0x731f", "1");
    tree.card("card2", "0x10de", "0x1c03", nullptr);
    std::filesystem::create_directories(tree.root.path() + "sys/class/drm/card0-eDP-1");
    std::filesystem::create_directories(tree.root.path() + "sys/class/drm/renderD128");
    LinuxOperatingSystem system = tree.system();
    const std::vector<DisplayDevice> devices = system.displayDevices();
    ASSERT_EQ(devices.size(), 3u);
    // Names are numbered from 1 in the listed order, not by card number.
    EXPECT_EQ(devices[0].deviceName, "\\\\.\\Display1");
    EXPECT_EQ(devices[0].deviceString,
              "Advanced Micro Devices, Inc. [AMD/ATI] Navi 10 [Radeon RX 5600 OEM/5600 XT / 5700/5700 XT]");
    EXPECT_EQ(devices[1].deviceName, "\\\\.\\Display2");
    EXPECT_EQ(devices[1].deviceString, "Intel Corporation TigerLake-LP GT2 [Iris Xe Graphics]");
    // A device missing from the id list keeps its vendor name and shows its id without 0x after
    // Device.
    EXPECT_EQ(devices[2].deviceString, "NVIDIA Corporation Device 1c03");
    // displayAdapterName gives the text of the first card, the boot card.
    EXPECT_EQ(HardwareProbes::displayAdapterName(system).substr(0, 28), "Advanced Micro Devices, Inc.");
}

TEST(LinuxOperatingSystem, WithoutBootMarkTheFirstCardIsPrimary)
{
    DrmTree tree;
    // Cards are ordered by number, so card2 comes before card10 although card10 sorts first as
    // text.
    tree.card("card10", "0xabcd", "0x0001", nullptr);
    tree.card("card2", "0x8086", "0x5917", nullptr);
    LinuxOperatingSystem system = tree.system();
    EXPECT_EQ(HardwareProbes::displayAdapterName(system), "Intel Corporation UHD Graphics 620");
    // An unknown vendor is shown as PCI followed by its id.
    EXPECT_EQ(system.displayDevices()[1].deviceString, "PCI abcd Device 0001");
}

TEST(LinuxOperatingSystem, NoDrmNoAdapter)
{
    DrmTree tree;
    LinuxOperatingSystem system = tree.system();
    // With no drm folder there are no devices, and the adapter name is empty.
    EXPECT_TRUE(system.displayDevices().empty());
    EXPECT_EQ(HardwareProbes::displayAdapterName(system), "");
}

TEST(LinuxOperatingSystem, RefreshRateFromModeTimings)
{
    // The rate is the pixel clock over horizontal times vertical total, rounded: 148500000 / (2200
    // × 1125) = 60, and 148351648 gives 59.94, which rounds to 60. Interlace doubles the rate
    // (74250000 over the same totals is 30, reported as 60), and double scan halves it (25175000 /
    // (800 × 525) ≈ 59.94, reported as 30). A zero clock or zero totals give nullopt.
    struct Case {
        const char *name;
        std::uint64_t clock;
        unsigned h, v;
        bool doubleScan, interlace;
        std::optional<std::uint32_t> rate;
    } const cases[] = {
        {"1080p60", 148'500'000, 2200, 1125, false, false, 60},
        {"1080p59.94 rounds to 60", 148'351'648, 2200, 1125, false, false, 60},
        {"1280x1024@75", 135'000'000, 1688, 1066, false, false, 75},
        {"1080i", 74'250'000, 2200, 1125, false, true, 60},
        {"double scan", 25'175'000, 800, 525, true, false, 30},
        {"no clock", 0, 1344, 806, false, false, std::nullopt},
        {"no timings", 65'000'000, 0, 0, false, false, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LinuxOperatingSystem::modeRefreshRate(c.clock, c.h, c.v, c.doubleScan, c.interlace), c.rate)
            << c.name;
}

TEST(LinuxOperatingSystem, RefreshRateWithoutDisplayIsZero)
{
    // DISPLAY points at a display number with no server, so the frequency query finds nothing, and
    // displayRefreshRate turns that nullopt into 0.
    const ScopedEnv display("DISPLAY", ":987"); // no server there
    LinuxOperatingSystem system;
    EXPECT_EQ(system.currentDisplayFrequency(), std::nullopt);
    EXPECT_EQ(HardwareProbes::displayRefreshRate(system), 0u);
}
