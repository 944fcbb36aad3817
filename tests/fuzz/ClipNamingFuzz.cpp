// Clip naming and the clip folder's mask: any dropped text, any file name.
#include "clips/ClipFolder.h"
#include "clips/ClipNaming.h"
#include "FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::string_view mask = input.takeField();
    const std::string_view text = input.rest();

    const AnsiString name = ClipNaming::clipName(text);
    if (name.size() > 20)
        std::abort(); // a clip name comes from the first 20 bytes
    (void)ClipFolder::matchesMask(text, mask);
    (void)ClipFolder::isHidden(text);
    const auto lines = ClipFolder::splitLines(text);
    (void)ClipFolder::joinLines(lines);
    return 0;
}
