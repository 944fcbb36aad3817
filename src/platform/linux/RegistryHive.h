#pragma once

#include "platform/Registry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The keys and values of one registry root as a file holds them, in the REGEDIT4 text format:
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main]
//   "Window Title"="我的浏览器"
//   "Count"=dword:00000001
//   "Path"=hex(2):25,54,45,4d,50,25,00
//
// The file is UTF-8; names and texts are held as ANSI text. Keys and values keep the order in which they
// were added. Key paths and value names compare without regard to letter case and keep their first spelling.
class RegistryHive
{
public:
    // Reads a file's text; nothing when it is not a REGEDIT4 text of this root in every line, so that a file
    // that is not understood is never written over.
    static std::optional<RegistryHive> parse(std::string_view text, std::string_view rootName);
    // The file's text; nothing when a name cannot be written on one line.
    std::optional<std::string> toText(std::string_view rootName) const;

    bool hasKey(std::string_view path) const;
    // Adds the key (its missing parents are implied); false when it already exists.
    bool addKey(std::string_view path);

    std::vector<std::string> valueNames(std::string_view path) const;
    std::optional<Platform::RegistryValue> value(std::string_view path, std::string_view name) const;
    // Adds or replaces a value of an existing key; a replaced value keeps its place.
    bool setValue(std::string_view path, std::string_view name, const Platform::RegistryValue &value);
    bool deleteValue(std::string_view path, std::string_view name);

    // Whether two key paths or value names are the same name (ASCII letters without regard to case; the
    // bytes of Chinese characters are never folded).
    static bool sameName(std::string_view a, std::string_view b);
    // The key path with its empty parts ("a\\\\b\\") dropped.
    static std::string normalizedPath(std::string_view path);

private:
    struct Value {
        std::string name;
        Platform::RegistryValue value;
        int kind = 0; // the data kind number of an Other value ("hex(7):" is 7, "hex:" 3)
    };
    struct Key {
        std::string path;
        std::vector<Value> values;
    };

    Key *findKey(std::string_view path);
    const Key *findKey(std::string_view path) const;
    Key &keyFor(std::string_view path);

    std::vector<Key> m_keys;
};
