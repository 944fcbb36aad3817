#pragma once

#include "base/AnsiText.h"
#include "clips/ClipStore.h"

#include <string_view>

// What the source of a drop is told depends on where the dropped text ended up.
namespace DroppedClip {

// Whether the text is in the clip folder after its capture: written now, or a clip file of its name that
// already holds exactly this text. Nothing stored, another text under the name, or a failure: false.
bool isInClipFolder(const ClipCapture::Result &result, std::string_view text,
                    const AnsiString &folder = ClipStore::clipFolder());

} // namespace DroppedClip
