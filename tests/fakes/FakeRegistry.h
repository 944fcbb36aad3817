/*
 * Fakes the registry in memory: `keys` holds, per root, a list of keys, each with an ordered list
 * of named values, and `readOnly` marks roots whose keys refuse to open or change. Paths and value
 * names compare without regard to ASCII case, through same. A key must be opened or created before
 * setValue succeeds; setValue and deleteValue append to `changes`, while put and get let a test
 * seed and inspect state unrecorded.
 */
#pragma once

#include "platform/Registry.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Two roots of keys held in memory. A root can be made read-only (as HKEY_LOCAL_MACHINE is without
// administrator rights): its keys then do not open. Every write and deletion is recorded.
class FakeRegistry : public Platform::Registry
{
public:
    using Root = Platform::RegistryRoot;

    struct Key {
        std::string path;
        std::vector<std::pair<std::string, Platform::RegistryValue>> values;
    };
    struct Change {
        Root root;
        std::string path;
        std::string name;
        bool deleted;
        Platform::RegistryValue value;
    };

    std::map<Root, std::vector<Key>> keys;
    std::map<Root, bool> readOnly;
    std::vector<Change> changes;
    int opens = 0;

    static bool same(const std::string &a, const std::string &b)
    {
        // Compares byte by byte after folding 'A'-'Z' to lower case; the four-iterator std::equal
        // also requires equal lengths, so "Run" matches "RUN" but not "Runs".
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return (x >= 'A' && x <= 'Z' ? char(x + 32) : x) == (y >= 'A' && y <= 'Z' ? char(y + 32) : y);
        });
    }

    Key *find(Root root, const std::string &path)
    {
        // keys[root] creates an empty list for a root not seen yet; the returned pointer goes into
        // that list, and a later push_back on the same root can invalidate it.
        for (Key &key : keys[root]) {
            if (same(key.path, path))
                return &key;
        }
        return nullptr;
    }

    // Test set-up: adds a value (and its key) without recording a change.
    void put(Root root, const std::string &path, const std::string &name,
             const Platform::RegistryValue &value)
    {
        Key *key = find(root, path);
        if (!key) {
            keys[root].push_back({path, {}});
            key = &keys[root].back();
        }
        // An existing name keeps its first spelling and only its value is replaced.
        for (auto &existing : key->values) {
            if (same(existing.first, name)) {
                existing.second = value;
                return;
            }
        }
        key->values.emplace_back(name, value);
    }

    std::optional<Platform::RegistryValue> get(Root root, const std::string &path, const std::string &name)
    {
        return value(root, path, name);
    }

    bool openKey(Root root, const std::string &path, bool create) override
    {
        ++opens;
        // Counted in `opens` even when refused; a read-only root refuses every key, existing or
        // not.
        if (readOnly[root])
            return false;
        if (find(root, path))
            return true;
        if (!create)
            return false;
        // The new key is stored with the path exactly as spelled and no values.
        keys[root].push_back({path, {}});
        return true;
    }

    std::vector<std::string> valueNames(Root root, const std::string &path) override
    {
        std::vector<std::string> names;
        if (Key *key = find(root, path)) {
            for (const auto &value : key->values)
                names.push_back(value.first);
        }
        return names;
    }

    std::optional<Platform::RegistryValue> value(Root root, const std::string &path,
                                                 const std::string &name) override
    {
        if (Key *key = find(root, path)) {
            for (const auto &value : key->values) {
                if (same(value.first, name))
                    return value.second;
            }
        }
        return std::nullopt;
    }

    bool setValue(Root root, const std::string &path, const std::string &name,
                  const Platform::RegistryValue &value) override
    {
        // Refused writes are not recorded in `changes`.
        if (readOnly[root] || !find(root, path))
            return false;
        changes.push_back({root, path, name, false, value});
        put(root, path, name, value);
        return true;
    }

    bool deleteValue(Root root, const std::string &path, const std::string &name) override
    {
        // Recorded before any check, so deletions refused for a read-only root, a missing key or a
        // missing value still appear in `changes`.
        changes.push_back({root, path, name, true, {}});
        Key *key = find(root, path);
        if (readOnly[root] || !key)
            return false;
        const auto it = std::find_if(key->values.begin(), key->values.end(),
                                     [&](const auto &value) { return same(value.first, name); });
        if (it == key->values.end())
            return false;
        key->values.erase(it);
        return true;
    }
};
