/*
 * Reads a file through one descriptor in pieces of up to 64 KiB and hands back either the whole
 * text or an error, never both. Each early return leaves the text unset, so an empty file, which
 * gives an empty string, differs from a failed read.
 */
#include "runtime/content/file_text.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {
std::string reason(int error) {
    if (error == ENOENT) return "no such file";
    if (error == EACCES || error == EPERM) return "permission denied";
    std::string s = std::strerror(error);
    if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};
}  // namespace

FileText read_file_text(const std::string& path, std::size_t max_bytes) {
    FileText out;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        out.missing = errno == ENOENT;
        out.error = reason(errno);
        return out;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        out.error = reason(errno);
        return out;
    }
    // Opening a folder for reading succeeds on POSIX systems, so it has to be caught here to get a
    // plain message.
    if (S_ISDIR(st.st_mode)) {
        out.error = "is a folder, not a file";
        return out;
    }
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.error = reason(errno);
            return out;
        }
        if (n == 0) break;
        // Counted from the bytes that arrive, not from st_size, so a file that grows meanwhile is
        // still limited. Exactly max_bytes passes. A limit of 65536 is reported as 64 KiB, one of
        // 2097152 as 2 MiB.
        if (text.size() + static_cast<std::size_t>(n) > max_bytes) {
            out.error = max_bytes % (1u << 20) == 0
                            ? "larger than " + std::to_string(max_bytes >> 20) + " MiB"
                            : "larger than " + std::to_string(max_bytes >> 10) + " KiB";
            return out;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    out.text = std::move(text);
    return out;
}

}  // namespace rt
