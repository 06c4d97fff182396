/*
 * Opens a path without waiting and keeps the descriptor only when it leads to a regular file;
 * otherwise fd_ stays or goes back to -1 and error_ holds the reason. Reading goes through
 * read_some, on which read_exactly loops, so both report a system error the same way.
 */
#include "runtime/content/readable_file.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

std::string file_error_reason(int error) {
    if (error == ENOENT) return "no such file";
    if (error == EACCES || error == EPERM) return "permission denied";
    std::string s = std::strerror(error);
    if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

ReadableFile::ReadableFile(const std::string& path, Links links) {
    // O_NONBLOCK lets the open of a pipe with no writer return at once, so that fstat below can
    // refuse it.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (links == Links::refuse) flags |= O_NOFOLLOW;
    fd_ = ::open(path.c_str(), flags);
    if (fd_ < 0) {
        missing_ = errno == ENOENT;
        error_ = links == Links::refuse && errno == ELOOP ? "is a symbolic link"
                                                          : file_error_reason(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        error_ = file_error_reason(errno);
    } else if (S_ISDIR(st.st_mode)) {
        error_ = "is a folder, not a file";
    } else if (!S_ISREG(st.st_mode)) {
        error_ = "is not a regular file (a pipe or a device)";
    } else {
        size_ = static_cast<std::uint64_t>(st.st_size);
        return;
    }
    ::close(fd_);
    // Marks the object as closed: the destructor must not close this descriptor a second time.
    fd_ = -1;
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) ::close(fd_);
}

long long ReadableFile::read_some(void* to, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd_, to, size);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        error_ = file_error_reason(errno);
        return -1;
    }
}

bool ReadableFile::read_exactly(void* to, std::size_t size) {
    auto* at = static_cast<unsigned char*>(to);
    while (size > 0) {
        const long long n = read_some(at, size);
        // Zero is the end of the file and sets no error, unlike -1; bytes read so far stay in
        // `to`.
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace rt
