/*
 * Creates a uniquely named folder under TMPDIR (or /tmp) with mkdtemp. On destruction it makes
 * every folder inside owner-writable again and deletes the whole tree, ignoring all errors. The
 * file helpers join names onto the stored path.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempFolder::TempFolder()
{
    const char *tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp rewrites the six X's inside the
    // string's own buffer, so pattern then holds the real folder name.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/lumatrel-test-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern + "/";
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // Folders a test made read-only must be writable again before they can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    // Every error goes into the ignored code, so the destructor never throws.
    std::filesystem::remove_all(m_path, ignored);
}

void TempFolder::write(const std::string &name, const std::string &content) const
{
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out << content;
}

std::string TempFolder::read(const std::string &name) const
{
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool TempFolder::exists(const std::string &name) const
{
    return std::filesystem::exists(file(name));
}
