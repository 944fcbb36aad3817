#pragma once

// Splitting one fuzz input into the pieces a harness needs, so that every byte string reaches the parsers.

#include <cstddef>
#include <cstdint>
#include <string_view>

class FuzzInput
{
public:
    FuzzInput(const std::uint8_t *data, std::size_t size) : m_rest(reinterpret_cast<const char *>(data), size)
    {}

    // The bytes up to the next NUL (or the rest); the NUL is consumed.
    std::string_view takeField()
    {
        const std::size_t end = m_rest.find('\0');
        const std::string_view field = m_rest.substr(0, end);
        m_rest = end == std::string_view::npos ? std::string_view{} : m_rest.substr(end + 1);
        return field;
    }

    // A 32-bit integer from the next four bytes (missing bytes are zero).
    std::int32_t takeInt()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | (m_rest.empty() ? 0u : static_cast<unsigned char>(m_rest.front()));
            if (!m_rest.empty())
                m_rest.remove_prefix(1);
        }
        return static_cast<std::int32_t>(value);
    }

    std::string_view rest() const { return m_rest; }

private:
    std::string_view m_rest;
};
