/*
 * Finds the running executable's folder through the /proc/self/exe link, unless
 * setProgramFolderOverride has stored another folder in a function-local static that every later
 * call returns; either way the result ends with '/'.
 */
#include "base/ProgramFolder.h"

#include <climits>
#include <unistd.h>

namespace {

AnsiString &overrideFolder()
{
    static AnsiString folder;
    return folder;
}

AnsiString withTrailingSeparator(AnsiString folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

AnsiString programFolderOf(std::string_view executable)
{
    const auto slash = executable.rfind('/');
    if (slash == std::string_view::npos)
        return "./";
    return withTrailingSeparator(Ansi::fromNativePath(executable.substr(0, slash + 1)));
}

AnsiString programFolder()
{
    if (!overrideFolder().empty())
        return overrideFolder();
    char buffer[PATH_MAX];
    // readlink writes no terminating NUL, so the returned length bounds the view; a failed or
    // empty read falls back to "./".
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return "./";
    return programFolderOf(std::string_view(buffer, static_cast<std::size_t>(length)));
}

void setProgramFolderOverride(const AnsiString &folder)
{
    overrideFolder() = folder.empty() ? AnsiString() : withTrailingSeparator(folder);
}

bool hasProgramFolderOverride()
{
    return !overrideFolder().empty();
}
