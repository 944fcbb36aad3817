#pragma once

#include <cstdint>
#include <map>
#include <set>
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
        std::uint32_t value = m_next;
        if (!m_freed.empty()) {
            value = *m_freed.begin();
            m_freed.erase(m_freed.begin());
        } else if (m_next > 0xFFFF) {
            return 0;
        } else {
            ++m_next;
        }
        m_entries[std::uint16_t(value)] = Entry{std::string(name), 1};
        m_byName[folded(name)] = std::uint16_t(value);
        return std::uint16_t(value);
    }

    // 0 on success, else the atom (as the system answers).
    std::uint16_t remove(std::uint16_t atom)
    {
        const auto it = m_entries.find(atom);
        if (it == m_entries.end())
            return atom;
        if (--it->second.count == 0) {
            m_byName.erase(folded(it->second.name));
            m_freed.insert(atom);
            m_entries.erase(it);
        }
        return 0;
    }

    std::uint16_t find(std::string_view name) const
    {
        const auto it = m_byName.find(folded(name));
        return it == m_byName.end() ? 0 : it->second;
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

    static std::string folded(std::string_view name)
    {
        std::string result(name);
        for (char &c : result) {
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        }
        return result;
    }

    std::map<std::uint16_t, Entry> m_entries;
    std::map<std::string, std::uint16_t> m_byName; // by ASCII-lower-cased name
    std::set<std::uint16_t> m_freed;               // values below m_next free again
    std::uint32_t m_next = kFirst;
};

} // namespace Platform
