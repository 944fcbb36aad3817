#include "clips/ClipNaming.h"

#include <algorithm>

namespace ClipNaming {

bool isExcluded(unsigned char byte)
{
    constexpr std::string_view kExcluded("\n\r \"*./:;<>?\\|");
    return kExcluded.find(static_cast<char>(byte)) != std::string_view::npos;
}

AnsiString clipName(std::string_view droppedText)
{
    const std::string_view head = droppedText.substr(0, kNameBytes);
    AnsiString name;
    std::copy_if(head.begin(), head.end(), std::back_inserter(name),
                 [](char c) { return !isExcluded(static_cast<unsigned char>(c)); });
    return Ansi::trim(name);
}

} // namespace ClipNaming
