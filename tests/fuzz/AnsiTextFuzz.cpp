// ANSI conversion: GB18030 to UTF-8 and back, character walking and trimming of any bytes.
#include "base/AnsiText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::string utf8 = Ansi::toUtf8(bytes);
    const AnsiString ansi = Ansi::fromUtf8(bytes);
    (void)Ansi::fromUtf8(utf8);
    (void)Ansi::toUtf8(ansi);
    (void)Ansi::trim(bytes);
    (void)Ansi::nativePath(bytes);
    (void)Ansi::toUtf8(Ansi::fromNativePath(bytes));
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t length = Ansi::charLength(bytes, pos);
        if (length == 0 || pos + length > bytes.size())
            std::abort(); // the walk must always move on and stay inside the text
        pos += length;
    }
    return 0;
}
