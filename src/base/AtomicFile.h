#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace AtomicFile {

// Reads a whole regular file; nothing when it is missing, not a regular file or unreadable. A FIFO or a
// device at the path is never waited on.
std::optional<std::string> read(const std::string &nativePath);

// Replaces the file's content as one step: the content goes to a temporary file in the folder of the file
// (of the file a symbolic link points to: the link stays), is flushed to disk, then renamed over it, so a
// crash or a full disk leaves either the old content or the new one. An existing file's permissions (and,
// where allowed, owner) are kept; a new file gets 0666 less the umask. False on any failure, with the
// original left untouched; also when the file is read-only (for root: has no write bit at all), as the
// rename would otherwise replace it regardless.
//
// The temporary file has no name while it is written (O_TMPFILE) and carries a lock while it has one; one
// left behind by a killed writer is removed by the next write of the same file.
bool write(const std::string &nativePath, std::string_view content);

// The name prefix of the temporaries of `fileName` (".setup.ini.tmp-"); six characters follow it.
std::string temporaryPrefix(std::string_view fileName);

} // namespace AtomicFile
