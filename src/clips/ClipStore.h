#pragma once

#include "base/AnsiText.h"

#include <string>
#include <string_view>

// The clip folder beside the program and its clip files. Paths are ANSI texts of the system's form
// ("...\\clip\\name.txt"); a clip name touches the file system as UTF-8 through Ansi::nativePath, so the
// name written and the name opened later (also one ending in a lone lead byte) give the same file.
namespace ClipStore {

// Program folder + "clip\\".
AnsiString clipFolder();

// Clip folder + clip name + ".txt", as the ANSI path and as the path the file system takes.
AnsiString clipFileAnsiPath(const AnsiString &clipName, const AnsiString &folder = clipFolder());
std::string clipFilePath(const AnsiString &clipName, const AnsiString &folder = clipFolder());

// Whether a file (anything but a folder) stands at a native path.
bool fileExists(const std::string &nativePath);

enum class CreateResult { Written, Exists, Failed };

// Creates the file only when nothing stands at the path (never through a link) and writes `content` to it;
// a file that appears meanwhile is left alone (Exists). A half-written file is removed again.
CreateResult createExclusive(const std::string &nativePath, std::string_view content);

} // namespace ClipStore

// What happens to a dropped text: the naming rule, the existing-file check and the clip file.
namespace ClipCapture {

enum class Outcome {
    Blank,  // the trimmed text is empty: nothing stored, no name
    Stored, // the clip file was written: append an item with the name
    Exists, // a file of that name exists: nothing written, nothing reported
    Failed, // the file could not be written: no item, report errorText
};

struct Result {
    Outcome outcome = Outcome::Blank;
    AnsiString name;       // the clip name (for Edit1 and the new item); empty for Blank
    std::string errorText; // UTF-8, for the error box; only for Failed

    bool named() const { return outcome != Outcome::Blank; }
    bool addsItem() const { return outcome == Outcome::Stored; }
};

// Stores a dropped text as a clip: the untrimmed text followed by CR LF, in a file created exclusively.
Result capture(std::string_view droppedText, const AnsiString &folder = ClipStore::clipFolder());

// The error text of a clip file that could not be written: "写 <path> 失败".
std::string writeFailedText(const std::string &nativePath);

} // namespace ClipCapture
