#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace AtomicFile {

// Reads a whole regular file; nothing when it is missing, not a regular file or unreadable.
std::optional<std::string> read(const std::string &nativePath);

// Replaces the file's content as one step: a temporary file beside it is written and flushed to disk, then
// renamed over it, so a crash or a full disk leaves either the old content or the new one. An existing file's
// permissions are kept. False on any failure, with the original left untouched.
bool write(const std::string &nativePath, std::string_view content);

} // namespace AtomicFile
