#include "platform/files/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::optional<std::string> BoundedFile::Read(const std::string& path, std::size_t maxBytes,
                                             std::string& error) {
    // Non-blocking, so that opening a FIFO with no writer returns at once; it makes no
    // difference to a regular file's reads.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        error =
            e == ENOENT ? "no such file" : "cannot open (" + std::string(std::strerror(e)) + ")";
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "not a regular file";
        return std::nullopt;
    }
    std::string bytes;
    // One byte past the cap tells a file of exactly maxBytes from a longer one.
    const std::size_t want = maxBytes + 1;
    bytes.resize(std::min<std::size_t>(want, st.st_size > 0 ? st.st_size + 1 : 4096));
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() >= want) break;
            bytes.resize(std::min(want, bytes.size() * 2));
        }
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read (" + std::string(std::strerror(errno)) + ")";
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (used > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    bytes.resize(used);
    return bytes;
}

}  // namespace platform
