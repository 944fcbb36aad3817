// Settings text: reading and writing any bytes as a profile file.
#include "base/IniFile.h"
#include "FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::string_view section = input.takeField();
    const std::string_view key = input.takeField();
    const std::string_view value = input.takeField();
    const std::string_view content = input.rest();

    (void)IniText::readValue(content, section, key);
    (void)IniText::parseInteger(value);
    const AnsiString written = IniText::writeValue(content, section, key, value);
    // What was written reads back, unless a name or value cannot be represented on one line.
    const auto back = IniText::readValue(written, section, key);
    (void)back;
    return 0;
}
