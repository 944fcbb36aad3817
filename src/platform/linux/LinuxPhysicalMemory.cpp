/*
 * Reads physical memory from a memory device file, opening it anew for each read and closing it
 * before returning. When the file is a character device, or a regular file long enough, it maps
 * the page-aligned range that holds the request and copies the bytes out. Otherwise, or when the
 * mapping fails, it reads with pread.
 */
#include "platform/linux/LinuxPhysicalMemory.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

LinuxPhysicalMemory::LinuxPhysicalMemory(std::string devMem) : m_devMem(std::move(devMem)) {}

PhysicalRead LinuxPhysicalMemory::read(std::uint64_t address, std::span<std::uint8_t> buffer)
{
    const int fd = ::open(m_devMem.c_str(), O_RDONLY | O_CLOEXEC);
    // EACCES and EPERM report AccessDenied and any other open failure reports Failed; both carry
    // the errno value.
    if (fd < 0) {
        const int error = errno;
        const bool refused = error == EACCES || error == EPERM;
        return {refused ? PhysicalRead::Status::AccessDenied : PhysicalRead::Status::Failed,
                static_cast<std::uint32_t>(error)};
    }

    // A mapping reads device and ROM areas the way the processor sees them; a plain read is the fallback.
    PhysicalRead result{PhysicalRead::Status::Failed, 0};
    const std::uint64_t page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    // mmap needs a page-aligned offset. With 4096-byte pages, address 0xF0010 and 16 bytes give
    // start 0xF0000 and length 0x20, and the copy begins 0x10 into the view.
    const std::uint64_t start = address & ~(page - 1);
    const std::size_t length = static_cast<std::size_t>(address - start) + buffer.size();
    // Touching a mapping past the end of a plain file would fault, so such a file is only read.
    struct stat info {
    };
    const bool mappable = fstat(fd, &info) == 0 &&
                          (S_ISCHR(info.st_mode) ||
                           (S_ISREG(info.st_mode) && std::uint64_t(info.st_size) >= address + buffer.size()));
    void *view =
        mappable ? mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, static_cast<off_t>(start)) : MAP_FAILED;
    if (view != MAP_FAILED) {
        std::memcpy(buffer.data(), static_cast<const std::uint8_t *>(view) + (address - start),
                    buffer.size());
        munmap(view, length);
        result.status = PhysicalRead::Status::Read;
    } else {
        std::size_t done = 0;
        while (done < buffer.size()) {
            const ssize_t n =
                pread(fd, buffer.data() + done, buffer.size() - done, static_cast<off_t>(address + done));
            // Interrupted reads are retried. A read of 0 bytes means the end of the file and is
            // reported as EIO; a short total leaves the status Failed.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                result.error = static_cast<std::uint32_t>(n < 0 ? errno : EIO);
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        if (done == buffer.size())
            result.status = PhysicalRead::Status::Read;
    }
    ::close(fd);
    return result;
}

} // namespace Platform
