#include "runtime/content/file_write.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {
constexpr int kNameTries = 100;

bool is_special(const std::string& path) {
    // stat follows links, so a link to a device counts as special; a path that does not exist yet
    // does not.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::string random_suffix() {
    // Seeded once per thread; a forked child that draws the same names meets EEXIST and draws on.
    thread_local std::mt19937_64 draw(std::random_device{}() ^
                                      (static_cast<std::uint64_t>(::getpid()) << 32));
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s(6, 'x');
    for (char& c : s) c = kLetters[draw() % (sizeof kLetters - 1)];
    return s;
}

// A new file of our own: O_EXCL never opens what is there, a link included.
int create_temporary(const std::string& path, std::string& temp) {
    for (int i = 0; i < kNameTries; ++i) {
        temp = path + ".tmp-" + random_suffix();
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

void sync_folder_of(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // best effort: the rename itself has happened
    ::fsync(fd);
    ::close(fd);
}

constexpr int kBecameRegular = -1;

// 0, the errno, or kBecameRegular when a regular file took the device's place meanwhile: that
// one is replaced whole like any other, never written through.
int write_in_place(const std::string& path, const std::string& bytes) {
    const int fd = open_in_place(path);
    if (fd < 0) return errno;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        ::close(fd);
        return kBecameRegular;
    }
    int failed = write_all(fd, bytes);
    // A pipe or a terminal cannot be synced, and need not be.
    if (!failed && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) failed = errno;
    if (::close(fd) != 0 && !failed) failed = errno;
    return failed;
}
}  // namespace

int write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // Going on after a zero could repeat forever, so it is reported as a full disk.
        if (n == 0) return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int open_in_place(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // Once open, a pipe's writes may wait for its reader like any other.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::string write_failure(int error) {
    if (error == ENXIO) return "a pipe that nobody reads";
    return std::strerror(error);
}

int write_temporary_beside(const std::string& path, const std::string& bytes, std::string& temp) {
    const int fd = create_temporary(path, temp);
    if (fd < 0) return errno;
    int failed = write_all(fd, bytes);
    if (!failed && ::fsync(fd) != 0) failed = errno;
    if (::close(fd) != 0 && !failed) failed = errno;
    if (failed) ::unlink(temp.c_str());  // half a temporary file is of no use to anyone
    return failed;
}

int put_in_place(const std::string& temp, const std::string& path) {
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int failed = errno;
        ::unlink(temp.c_str());
        return failed;
    }
    sync_folder_of(path);
    return 0;
}

bool write_file_whole(const std::string& path, const std::string& bytes, std::string& error) {
    int failed = is_special(path) ? write_in_place(path, bytes) : kBecameRegular;
    if (failed == kBecameRegular) {
        std::string temp;
        failed = write_temporary_beside(path, bytes, temp);
        if (!failed) failed = put_in_place(temp, path);
    }
    if (!failed) return true;
    error = path + ": cannot write the file (" + write_failure(failed) + ")";
    return false;
}

}  // namespace rt
