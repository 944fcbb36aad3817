#include "clips/ClipStore.h"

#include "base/AppError.h"
#include "base/ProgramFolder.h"
#include "clips/ClipNaming.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ClipStore {

AnsiString clipFolder()
{
    return programFolder() + "clip\\";
}

AnsiString clipFileAnsiPath(const AnsiString &clipName, const AnsiString &folder)
{
    return folder + clipName + ".txt";
}

std::string clipFilePath(const AnsiString &clipName, const AnsiString &folder)
{
    return Ansi::nativePath(clipFileAnsiPath(clipName, folder));
}

bool fileExists(const std::string &nativePath)
{
    struct stat info {
    };
    return nativePath.find('\0') == std::string::npos && ::lstat(nativePath.c_str(), &info) == 0 &&
           !S_ISDIR(info.st_mode);
}

CreateResult createExclusive(const std::string &nativePath, std::string_view content)
{
    // A zero byte would end the path early and name another file.
    if (nativePath.find('\0') != std::string::npos)
        return CreateResult::Failed;
    const int fd = ::open(nativePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST && fileExists(nativePath) ? CreateResult::Exists : CreateResult::Failed;
    bool ok = true;
    for (std::size_t done = 0; ok && done < content.size();) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
    }
    ok = (::close(fd) == 0) && ok;
    if (!ok)
        ::unlink(nativePath.c_str());
    return ok ? CreateResult::Written : CreateResult::Failed;
}

} // namespace ClipStore

namespace ClipCapture {

std::string writeFailedText(const std::string &nativePath)
{
    std::string shown = nativePath;
    std::replace(shown.begin(), shown.end(), '\0', '?');
    return formatMessage("写 %s 失败", shown);
}

Result capture(std::string_view droppedText, const AnsiString &folder)
{
    Result result;
    if (Ansi::trimView(droppedText).empty())
        return result;
    result.name = ClipNaming::clipName(droppedText);
    const std::string path = ClipStore::clipFilePath(result.name, folder);
    if (ClipStore::fileExists(path)) {
        result.outcome = Outcome::Exists;
        return result;
    }
    std::string content;
    content.reserve(droppedText.size() + 2);
    content.append(droppedText);
    content.append("\r\n");
    switch (ClipStore::createExclusive(path, content)) {
    case ClipStore::CreateResult::Written:
        result.outcome = Outcome::Stored;
        break;
    case ClipStore::CreateResult::Exists:
        result.outcome = Outcome::Exists;
        break;
    case ClipStore::CreateResult::Failed:
        result.outcome = Outcome::Failed;
        result.errorText = writeFailedText(path);
        break;
    }
    return result;
}

} // namespace ClipCapture
