/*
 * Tells whether a capture result leaves the dropped text in the clip folder. A stored result
 * counts at once. A name that was already taken counts only when its file exists and reads back as
 * the text followed by CR LF, with no byte more.
 */
#include "clips/DroppedClip.h"

#include <fstream>
#include <string>

namespace DroppedClip {

namespace {

// Whether the clip file holds the text followed by CR LF, and nothing more.
bool holdsExactly(const std::string &path, std::string_view text)
{
    // Binary mode keeps the CR LF bytes from being translated on reading.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::string expected = std::string(text) + "\r\n";
    // One byte more than expected is read, so a longer file compares unequal. For "ab" the buffer
    // is 5 bytes, and a file holding "ab\r\nx" reads 5.
    std::string content(expected.size() + 1, '\0');
    file.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(file.gcount()));
    return content == expected;
}

} // namespace

bool isInClipFolder(const ClipCapture::Result &result, std::string_view text, const AnsiString &folder)
{
    switch (result.outcome) {
    case ClipCapture::Outcome::Stored:
        return true;
    case ClipCapture::Outcome::Exists:
        return ClipStore::fileExists(ClipStore::clipFilePath(result.name, folder)) &&
               holdsExactly(ClipStore::clipFilePath(result.name, folder), text);
    case ClipCapture::Outcome::Blank:
    case ClipCapture::Outcome::Failed:
        return false;
    }
    return false;
}

} // namespace DroppedClip
