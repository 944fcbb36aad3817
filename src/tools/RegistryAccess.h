#pragma once

#include "base/AnsiText.h"
#include "platform/Registry.h"

#include <cstdint>
#include <vector>

// The registry as the tools use it: a root and at most one open key at a time. A path with a leading
// backslash is taken from the root, any other from the open key (or the root when none is open). Results of
// writes and deletions are given, but the tools do not look at them.
class RegistryAccess
{
public:
    explicit RegistryAccess(Platform::Registry *registry,
                            Platform::RegistryRoot root = Platform::RegistryRoot::CurrentUser);

    // Switching the root closes the open key.
    void setRoot(Platform::RegistryRoot root);
    Platform::RegistryRoot root() const { return m_root; }

    // Opens a key with full access, creating it and its missing parents when `canCreate`; the key open before
    // stays open when this fails.
    bool openKey(const AnsiString &path, bool canCreate);
    void closeKey();
    bool hasOpenKey() const { return m_open; }
    // The open key's path from the root, without a leading backslash.
    const AnsiString &currentPath() const { return m_path; }

    std::vector<AnsiString> valueNames() const;
    // A text value up to its first NUL, never expanded; empty when the value has no data or cannot be read
    // (no key open, no such value). Any other kind of data raises "'%s' 的数据类型是无效的".
    AnsiString readString(const AnsiString &name) const;
    bool writeInteger(const AnsiString &name, std::uint32_t number);
    bool writeString(const AnsiString &name, const AnsiString &text);
    bool deleteValue(const AnsiString &name);

private:
    Platform::Registry *m_registry;
    Platform::RegistryRoot m_root;
    bool m_open = false;
    AnsiString m_path;
};
