#pragma once

#include <string>

// A fresh folder under the temporary directory, removed with everything in it when the object goes.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    // The folder's path with a trailing slash.
    const std::string &path() const { return m_path; }
    std::string file(const std::string &name) const { return m_path + name; }

    // Test helpers for the files inside.
    void write(const std::string &name, const std::string &content) const;
    std::string read(const std::string &name) const;
    bool exists(const std::string &name) const;

private:
    std::string m_path;
};
