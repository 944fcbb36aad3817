#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the desktop reads from an autostart entry file (a freedesktop.org desktop entry): its command and
// whether it has been switched off. Only the [Desktop Entry] group counts; a value may hold '=' (a line is
// split at the first one).
struct AutostartEntry {
    bool hasGroup = false;           // a [Desktop Entry] group is there
    std::optional<std::string> exec; // the Exec line's value (UTF-8, as written)
    bool hidden = false;             // Hidden=true: the entry counts as deleted

    // Whether the desktop starts it at log-in.
    bool runs() const { return hasGroup && !hidden && exec && !exec->empty(); }

    static AutostartEntry parse(std::string_view text);

    // The entry's text with one key of its [Desktop Entry] group set to a value: the key's line replaced, or
    // a line added to the group (a group added when there is none). Every other line stays as it was.
    static std::string withKey(std::string_view text, std::string_view key, std::string_view value);
};
