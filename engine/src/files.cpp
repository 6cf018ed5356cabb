// Bounded reading of regular files.
#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string* text, std::string* error) {
    auto failed = [&](const std::string& why) {
        text->clear();
        if (error)
            *error = why;
        return FileRead::Failed;
    };
    const std::string tooBig = "it is larger than " + std::to_string(maxBytes) + " bytes";
    text->clear();
    struct stat st {};
    // Looked at before opening: opening a FIFO waits for a writer, opening some devices acts.
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return FileRead::Missing;
        return failed(std::strerror(errno));
    }
    if (S_ISDIR(st.st_mode))
        return failed("it is a folder");
    if (!S_ISREG(st.st_mode))
        return failed("it is not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return failed(tooBig);

    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return FileRead::Missing;
        return failed(std::strerror(errno));
    }
    // It may have been swapped for something else since the look.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed("it is not a regular file");
    }
    text->reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const std::string why = std::strerror(errno);
            ::close(fd);
            return failed(why);
        }
        if (n == 0)
            break;
        text->append(buf, static_cast<size_t>(n));
        if (text->size() > maxBytes) {  // it grew while being read
            ::close(fd);
            return failed(tooBig);
        }
    }
    ::close(fd);
    return FileRead::Ok;
}

}  // namespace eng
