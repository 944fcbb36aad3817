// Clip naming, capture and the clip folder's mask: any dropped text, any file name.
#include "FuzzInput.h"
#include "clips/ClipFolder.h"
#include "clips/ClipNaming.h"
#include "clips/ClipStore.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A clip folder of this process's own, emptied now and then so that names keep being free.
const std::string &clipFolder()
{
    static const std::string folder = [] {
        char name[] = "/tmp/lumatrel-fuzz-clips-XXXXXX";
        const char *made = mkdtemp(name);
        return std::string(made ? made : "/tmp") + "/";
    }();
    return folder;
}

} // namespace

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

    static int captures = 0;
    if (++captures % 256 == 0) {
        std::error_code error;
        for (const auto &entry : std::filesystem::directory_iterator(clipFolder(), error))
            std::filesystem::remove(entry.path(), error);
    }
    const ClipCapture::Result first = ClipCapture::capture(text, Ansi::fromNativePath(clipFolder()));
    if (first.outcome == ClipCapture::Outcome::Stored) {
        // The same text dropped again is found, never stored a second time.
        const ClipCapture::Result again = ClipCapture::capture(text, Ansi::fromNativePath(clipFolder()));
        if (again.outcome != ClipCapture::Outcome::AlreadyStored || again.name != first.name)
            std::abort();
    }
    return 0;
}
