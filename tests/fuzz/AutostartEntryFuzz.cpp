// Autostart entries: any bytes read as a desktop entry, and switched off by a Hidden=true line.
#include "platform/linux/AutostartEntry.h"
#include "FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const AutostartEntry entry = AutostartEntry::parse(text);
    const std::string hidden = AutostartEntry::withKey(text, "Hidden", "true");
    const AutostartEntry after = AutostartEntry::parse(hidden);
    // The switched-off text still has the group and the command it had.
    if (!after.hasGroup || (entry.hasGroup && after.exec != entry.exec))
        std::abort();
    return 0;
}
