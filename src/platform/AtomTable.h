#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Platform {

// A table of string atoms as the system keeps them: values from 0xC000 to 0xFFFF, the lowest free one for
// a new name, names compared without regard to ASCII case, a reference count per atom.
class AtomTable
{
public:
    static constexpr std::uint16_t kFirst = 0xC000;
    static constexpr std::size_t kMaxNameBytes = 255;

    std::uint16_t add(std::string_view name)
    {
        if (name.empty() || name.size() > kMaxNameBytes)
            return 0;
        if (const std::uint16_t atom = find(name)) {
            ++m_entries[atom].count;
            return atom;
        }
        std::uint32_t value = kFirst;
        for (const auto &[atom, entry] : m_entries) {
            if (atom != value)
                break;
            ++value;
        }
        if (value > 0xFFFF)
            return 0;
        m_entries[std::uint16_t(value)] = Entry{std::string(name), 1};
        return std::uint16_t(value);
    }

    // 0 on success, else the atom (as the system answers).
    std::uint16_t remove(std::uint16_t atom)
    {
        const auto it = m_entries.find(atom);
        if (it == m_entries.end())
            return atom;
        if (--it->second.count == 0)
            m_entries.erase(it);
        return 0;
    }

    std::uint16_t find(std::string_view name) const
    {
        for (const auto &[atom, entry] : m_entries) {
            if (sameName(entry.name, name))
                return atom;
        }
        return 0;
    }

    int referenceCount(std::uint16_t atom) const
    {
        const auto it = m_entries.find(atom);
        return it == m_entries.end() ? 0 : it->second.count;
    }

private:
    struct Entry {
        std::string name;
        int count = 0;
    };

    static bool sameName(std::string_view a, std::string_view b)
    {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                                  [&](char x, char y) { return lower(x) == lower(y); });
    }

    std::map<std::uint16_t, Entry> m_entries;
};

} // namespace Platform
