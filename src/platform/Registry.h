#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The registry: two roots of keys holding named, typed values. Key paths are given from the root without a
// leading backslash ("Software\\Microsoft\\Internet Explorer\\Main"); key paths and value names compare
// without regard to letter case and keep the case they were created with. Names and texts are ANSI text.
namespace Platform {

enum class RegistryRoot {
    LocalMachine, // HKEY_LOCAL_MACHINE: shared by every user, writable only with administrator rights
    CurrentUser,  // HKEY_CURRENT_USER: the user's own
};

enum class RegistryValueType {
    String,           // a text (REG_SZ)
    ExpandableString, // a text with %NAME% references, stored and read unexpanded (REG_EXPAND_SZ)
    Number,           // a 32-bit number ("dword:" in a .reg file)
    Other,            // any other kind of data, kept as its bytes
};

struct RegistryValue {
    RegistryValueType type = RegistryValueType::String;
    std::string data;         // the text (may hold NULs) or the bytes; empty for a number
    std::uint32_t number = 0; // the number
    // The size of the data as stored: a number takes four bytes, a text its bytes and the closing NUL.
    std::size_t dataSize() const;

    static RegistryValue text(std::string text) { return {RegistryValueType::String, std::move(text), 0}; }
    static RegistryValue expandableText(std::string text)
    {
        return {RegistryValueType::ExpandableString, std::move(text), 0};
    }
    static RegistryValue numberValue(std::uint32_t number) { return {RegistryValueType::Number, {}, number}; }
    bool operator==(const RegistryValue &) const = default;
};

inline std::size_t RegistryValue::dataSize() const
{
    switch (type) {
    case RegistryValueType::Number:
        return 4;
    case RegistryValueType::String:
    case RegistryValueType::ExpandableString:
        return data.size() + 1;
    case RegistryValueType::Other:
        break;
    }
    return data.size();
}

class Registry
{
public:
    virtual ~Registry() = default;

    // Opens a key for reading and writing: true when it exists (or, with `create`, has been created along
    // with its missing parents) and this user may change it. A key the user may only read does not open, as
    // a key opened with full access does not for a user without the rights. Where the keys are stored in a
    // form that cannot be read, the first key opened there raises an AppError saying so; later ones do not
    // open.
    virtual bool openKey(RegistryRoot root, const std::string &path, bool create) = 0;

    // The names of the key's values in the order they were added; nothing for a missing key.
    virtual std::vector<std::string> valueNames(RegistryRoot root, const std::string &path) = 0;

    // A value of the key; nothing when the key or the value is missing.
    virtual std::optional<RegistryValue> value(RegistryRoot root, const std::string &path,
                                               const std::string &name) = 0;

    // Adds or replaces a value of an existing key; false when nothing was written.
    virtual bool setValue(RegistryRoot root, const std::string &path, const std::string &name,
                          const RegistryValue &value) = 0;

    // Removes a value; false when it was missing or could not be removed.
    virtual bool deleteValue(RegistryRoot root, const std::string &path, const std::string &name) = 0;
};

} // namespace Platform
