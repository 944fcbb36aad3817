// Quick paste: slot texts and the character walk of any caption.
#include "clips/QuickPaste.h"
#include "FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const int slot = 1 + static_cast<int>(static_cast<std::uint32_t>(input.takeInt()) % 9);
    const std::string_view caption = input.rest();

    const AnsiString text = QuickPaste::slotText(slot, caption);
    (void)QuickPaste::editText(caption);
    (void)QuickPaste::slotCaption(slot, caption);
    std::size_t walked = 0;
    for (std::string_view character : QuickPaste::characters(caption))
        walked += character.size();
    if (walked != caption.size())
        std::abort(); // the walk covers every byte exactly once
    (void)QuickPaste::typedCharacters(text);
    return 0;
}
