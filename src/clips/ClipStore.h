#pragma once

#include "base/AnsiText.h"

#include <string>
#include <string_view>

// The clip folder beside the program and its clip files. Paths are ANSI texts of the system's form
// ("...\\clip\\name.txt"); a clip name touches the file system as UTF-8 through Ansi::nativePath, so the
// name written and the name opened later give the same file.
namespace ClipStore {

// Program folder + "clip\\".
AnsiString clipFolder();

// Clip folder + clip name + ".txt", as the ANSI path and as the path the file system takes.
AnsiString clipFileAnsiPath(const AnsiString &clipName, const AnsiString &folder = clipFolder());
std::string clipFilePath(const AnsiString &clipName, const AnsiString &folder = clipFolder());

// Whether anything but a folder stands at a native path (a dangling link counts).
bool fileExists(const std::string &nativePath);

// Whether the regular file at a native path (not a link) holds exactly `content`.
bool holds(const std::string &nativePath, std::string_view content);

// Where a file's content waits, fully written and flushed, until it gets its name: in a file without a name
// (O_TMPFILE) where the file system has them, else in a temporary named kTemporaryPrefix + six characters,
// locked by its writer. Either way a kill during the write leaves no cut file under the real name; a named
// temporary whose writer is gone is removed by the next write in that folder.
enum class Staging { Unnamed, Named };
inline constexpr std::string_view kTemporaryPrefix = ".clip.tmp-";

enum class CreateResult { Written, Exists, Failed };

// Creates the file with `content` only when nothing stands at the path (a file, a folder or a link that
// appears meanwhile is left alone: Exists). The file appears whole or not at all.
CreateResult createExclusive(const std::string &nativePath, std::string_view content,
                             Staging staging = Staging::Unnamed);

// Replaces the content of the regular file at the path as one step, keeping its permissions; false (the file
// untouched) when it is no regular file, is read-only or cannot be written. The temporary's name is short, so
// files whose names have the most bytes the file system allows can be replaced too.
bool replace(const std::string &nativePath, std::string_view content, Staging staging = Staging::Unnamed);

} // namespace ClipStore

// What happens to a dropped text: the naming rule, a free name, and the clip file.
namespace ClipCapture {

enum class Outcome {
    Blank,         // the trimmed text is empty: nothing stored, no name
    Stored,        // the clip file was written under `name`: append an item with it
    AlreadyStored, // the same text is in the clip file `name` already: nothing written, no item
    Failed,        // the file could not be written: no item, report errorText
};

struct Result {
    Outcome outcome = Outcome::Blank;
    // The name the text is stored under (the file name without ".txt"): the clip name, or the clip name with
    // "(2)", "(3)", ... when files of other texts hold the names before. For Failed the clip name; empty for
    // Blank.
    AnsiString name;
    std::string errorText; // UTF-8, for the error box; only for Failed

    bool named() const { return outcome != Outcome::Blank; }
    bool addsItem() const { return outcome == Outcome::Stored; }
    // Whether the dropped text is in the clip folder now (written by this drop or before).
    bool inClipFolder() const { return outcome == Outcome::Stored || outcome == Outcome::AlreadyStored; }
};

// The most names tried for one clip name: the clip name itself, then "(2)" up to this number.
inline constexpr int kMaxNameNumber = 9999;

// Stores a dropped text as a clip: the untrimmed text followed by CR LF, in a file created exclusively under
// the first name that is free or already holds this very text.
Result capture(std::string_view droppedText, const AnsiString &folder = ClipStore::clipFolder());

// The error text of a clip file that could not be written: "写 <path> 失败".
std::string writeFailedText(const std::string &nativePath);

} // namespace ClipCapture
