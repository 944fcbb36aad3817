#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Environment variables changed for the life of the object: when it goes, each is put back as it was before
// the object first changed it (set again or removed).
class ScopedEnv
{
public:
    ScopedEnv() = default;
    // One variable, set to `value`; a null value removes it.
    ScopedEnv(const char *name, const char *value) { set(name, value); }
    ScopedEnv(const char *name, const std::string &value) { set(name, value.c_str()); }
    ScopedEnv(const char *name, const std::optional<std::string> &value)
    {
        set(name, value ? value->c_str() : nullptr);
    }
    ~ScopedEnv()
    {
        // Backwards, so a variable changed twice ends with the value from before the first change.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

    void set(const char *name, const char *value)
    {
        const char *old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    void set(const char *name, const std::string &value) { set(name, value.c_str()); }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};
