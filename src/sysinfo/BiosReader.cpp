/*
 * Fills a 64 KiB copy of the ROM at physical 0xF0000 by one of several methods and reads
 * NUL-terminated texts out of it. readBiosImage dispatches on the method. The physical-memory path
 * falls back to the dump program when access is denied. The dump-program path writes
 * kRomDumpProgram into a fresh temporary folder, runs it through the command interpreter with its
 * output redirected to a file, and reads that file back. Scope guards remove the files and the
 * folder on every return, and biosFieldText chains an automatic read with a lookup at the field's
 * fixed address.
 */
#include "sysinfo/BiosReader.h"

#include <algorithm>
#include <string>

namespace BiosReader {

const std::array<std::uint8_t, 46> kRomDumpProgram = {
    0x31, 0xD2, 0xB6, 0xF0, 0x8E, 0xDA, 0x31, 0xD2, 0x31, 0xC9, 0x49, 0x31, 0xDB, 0x43, 0xB4, 0x40,
    0xCD, 0x21, 0x72, 0x16, 0x31, 0xD2, 0xB6, 0xF0, 0x8E, 0xDA, 0x31, 0xD2, 0x4A, 0x31, 0xC9, 0x41,
    0x89, 0xCB, 0xB4, 0x40, 0xCD, 0x21, 0x72, 0x02, 0xB0, 0x00, 0xB4, 0x4C, 0xCD, 0x21,
};

namespace {

// Values this long or longer are refused.
constexpr std::size_t kMaxEnvironmentValue = 260;

void setError(std::uint32_t *lastError, std::uint32_t code)
{
    // A null lastError means the caller takes no code.
    if (lastError)
        *lastError = code;
}

// Runs a cleanup when the scope ends, on every path out of it.
template <typename F> class AtExit
{
public:
    explicit AtExit(F f) : m_f(std::move(f)) {}
    ~AtExit() { m_f(); }
    // Copying is deleted so that the cleanup runs exactly once, from the one object that holds it.
    AtExit(const AtExit &) = delete;
    AtExit &operator=(const AtExit &) = delete;

private:
    F m_f;
};

// A part of the interpreter's command line; a path with blanks in it would otherwise fall apart into words.
std::string commandPart(const std::string &text)
{
    // A text without space or tab passes unchanged; "C:\Program Files\a.com" comes back wrapped in
    // double quotes.
    if (text.find_first_of(" \t") == std::string::npos)
        return text;
    return '"' + text + '"';
}

bool readWithDumpProgram(const Platform::Services &services, RomImage &image, std::uint32_t timeout,
                         std::uint32_t *lastError)
{
    Platform::Drives *files = services.drives;
    Platform::ProcessRunner *runner = services.processRunner;
    // Both services are needed; without either one the method has no means here, reported as
    // kNotImplemented.
    if (!files || !runner) {
        setError(lastError, kNotImplemented);
        return false;
    }

    std::string temp = files->tempPath();
    if (temp.empty())
        return false;
    if (temp.back() != '/')
        temp += '/';

    // The first free work folder; a plain file of the name ends the search all the same, and creating the
    // folder then fails.
    std::string folder;
    for (unsigned long n = 1;; ++n) {
        folder = temp + "~RomDmp" + std::to_string(n);
        if (!files->directoryExists(folder))
            break;
    }
    if (!files->createDirectory(folder))
        return false;
    // removeFolder is declared before removeFiles, so it is destroyed after it: the files are
    // deleted first and the folder is empty when it is removed.
    const AtExit removeFolder([&] { files->removeDirectory(folder); });

    const std::string program = folder + "/RomDump.com";
    const std::string dump = folder + "/Rom.dmp";
    const std::string_view programBytes(reinterpret_cast<const char *>(kRomDumpProgram.data()),
                                        kRomDumpProgram.size());
    const std::optional<std::size_t> written = files->writeFile(program, programBytes);
    if (!written)
        return false;
    // A short write is deleted here by hand because removeFiles is not armed yet.
    if (*written != programBytes.size()) {
        files->deleteFile(program);
        return false;
    }
    const AtExit removeFiles([&] {
        files->deleteFile(dump);
        files->deleteFile(program);
    });

    // Like a fixed-size environment buffer: a value that does not fit reads as unset.
    const std::string comSpec = runner->environmentVariable("ComSpec");
    if (comSpec.empty() || comSpec.size() >= kMaxEnvironmentValue)
        return false;
    // The interpreter performs the redirection, so the dump file receives the program's standard
    // output.
    const std::string commandLine =
        commandPart(comSpec) + " /C " + commandPart(program) + " > " + commandPart(dump);
    if (runner->runHidden(commandLine, timeout) != Platform::RunOutcome::Finished)
        return false;

    const std::optional<std::string> bytes = files->readFile(dump, kRomSize);
    if (!bytes)
        return false;
    // Zeroing first leaves no old bytes behind a short dump; only a dump of exactly kRomSize bytes
    // counts as success.
    image.fill(0);
    std::copy(bytes->begin(), bytes->end(), image.begin());
    return bytes->size() == kRomSize;
}

bool readPhysicalMemory(const Platform::Services &services, RomImage &image, std::uint32_t timeout,
                        std::uint32_t *lastError)
{
    if (!services.physicalMemory) {
        setError(lastError, kNotImplemented);
        return false;
    }
    // Reading into a local copy leaves the caller's image untouched when the read fails.
    RomImage view{};
    const Platform::PhysicalRead read = services.physicalMemory->read(kRomBase, view);
    switch (read.status) {
    case Platform::PhysicalRead::Status::Read:
        image = view;
        return true;
    case Platform::PhysicalRead::Status::AccessDenied:
        // A refusal is not final here: the dump program is tried instead, and its result and error
        // code stand.
        return readWithDumpProgram(services, image, timeout, lastError);
    case Platform::PhysicalRead::Status::Failed:
        break;
    }
    setError(lastError, read.error);
    return false;
}

} // namespace

std::uint32_t biosFieldAddress(BiosField field)
{
    switch (field) {
    case BiosField::Serial:
        return 0xFEC71;
    case BiosField::Version:
        return 0xFE061;
    case BiosField::Copyright:
        return 0xFE091;
    case BiosField::Date:
        return 0xFFFF5;
    case BiosField::Name:
        return 0xFE0C1;
    }
    // A value outside the enumeration gives 0, which lies below kRomBase, so biosTextAt returns
    // empty text for it.
    return 0;
}

bool readBiosImage(const Platform::Services &services, RomImage &image, int method, std::uint32_t timeout,
                   std::uint32_t *lastError)
{
    switch (method) {
    case rmAutomatic:
    case rmPhysicalSection:
        return readPhysicalMemory(services, image, timeout, lastError);
    case rmDumpProgram:
        return readWithDumpProgram(services, image, timeout, lastError);
    case rmDirectCopy:
        // The ROM is not mapped into a process's address space here; the copy faults at once.
        image.fill(0);
        setError(lastError, kNoAccess);
        return false;
    default:
        setError(lastError, kInvalidParameter);
        return false;
    }
}

AnsiString biosTextAt(const RomImage &image, std::uint32_t address)
{
    // Testing the lower bound first keeps the unsigned subtraction from wrapping. Date at 0xFFFF5
    // lies at offset 0xFFF5, which leaves at most 11 bytes to read.
    if (address < kRomBase || address - kRomBase >= kRomSize)
        return {};
    const auto begin = image.begin() + (address - kRomBase);
    const auto end = std::find(begin, image.end(), std::uint8_t{0});
    return AnsiString(begin, end);
}

AnsiString biosFieldText(const Platform::Services &services, BiosField field)
{
    RomImage image{};
    // No lastError is passed, so the reason for a failure is dropped.
    if (!readBiosImage(services, image, rmAutomatic, Platform::INFINITE))
        return kBiosFallbackText;
    return biosTextAt(image, biosFieldAddress(field));
}

} // namespace BiosReader
