#include "runtime/content/journal_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/content/file_write.h"

namespace rt {

namespace {
bool is_special(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// True when another run holds the file; otherwise it is ours until we close it. A file system
// that keeps no locks still gets its log.
bool held_by_another(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}
}  // namespace

JournalFile::~JournalFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool JournalFile::open(const std::string& path, std::string& error) {
    if (fd_ >= 0) ::close(fd_);
    path_ = path;
    failed_errno_ = 0;
    whole_bytes_ = 0;
    const auto refuse = [&](const std::string& why) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        error = path + ": cannot write the file (" + why + ")";
        return false;
    };
    // A device is the user's to name, through a link or not (/dev/stdout is one); a regular
    // file is ours only where it is, and no O_TRUNC: the lock must be ours before we empty it.
    const bool special = is_special(path);
    fd_ = special
              ? open_in_place(path)
              : ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd_ < 0)
        return refuse(errno == ELOOP ? "a symbolic link is in its place; it is not followed"
                                     : write_failure(errno));
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return refuse(std::strerror(errno));
    regular_ = S_ISREG(st.st_mode);
    if (special && regular_) return refuse("it changed while it was opened");
    if (!regular_) return true;
    if (held_by_another(fd_)) return refuse("another run is writing it");
    if (::ftruncate(fd_, 0) != 0) return refuse(std::strerror(errno));
    return true;
}

void JournalFile::append(const std::string& line) {
    if (fd_ < 0 || failed_errno_) return;
    failed_errno_ = write_all(fd_, line);
    if (!failed_errno_) {
        whole_bytes_ += static_cast<long long>(line.size());
    } else if (regular_ && ::ftruncate(fd_, whole_bytes_) == 0) {
        ::lseek(fd_, whole_bytes_, SEEK_SET);
    }
}

bool JournalFile::finish(std::string& error) {
    if (fd_ < 0) {
        error = path_ + ": the file was never opened";
        return false;
    }
    int failed = failed_errno_;
    // A pipe or a terminal cannot be synced, and need not be.
    if (!failed && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) failed = errno;
    if (::close(fd_) != 0 && !failed) failed = errno;
    fd_ = -1;
    if (!failed) return true;
    error = path_ + ": cannot write the file (" + write_failure(failed) + ")";
    return false;
}

}  // namespace rt
