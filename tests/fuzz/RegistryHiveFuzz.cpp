// Hive text: any bytes read as a REGEDIT4 hive; what parses is written and read back to the same text, and a
// value set in it survives the round.
#include "platform/linux/RegistryHive.h"
#include "FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::string_view path = input.takeField();
    const std::string_view name = input.takeField();
    const std::string_view text = input.rest();

    auto hive = RegistryHive::parse(text, "HKEY_CURRENT_USER");
    if (!hive)
        return 0;
    const auto written = hive->toText("HKEY_CURRENT_USER");
    if (!written)
        return 0;
    const auto again = RegistryHive::parse(*written, "HKEY_CURRENT_USER");
    if (!again || again->toText("HKEY_CURRENT_USER") != written)
        std::abort();

    hive->addKey(path);
    const auto value = Platform::RegistryValue::text(std::string(name));
    if (!hive->setValue(path, name, value))
        std::abort();
    if (const auto changed = hive->toText("HKEY_CURRENT_USER")) {
        const auto back = RegistryHive::parse(*changed, "HKEY_CURRENT_USER");
        if (!back || back->value(path, name) != value)
            std::abort();
    }
    return 0;
}
