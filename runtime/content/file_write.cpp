/*
 * Writes output in a fixed order: open picks the target, append runs any number of times, finish
 * commits. The one-call function runs that sequence for a single string. The first failed piece
 * stops further writing, and finish then removes the temporary file instead of renaming it. A
 * writer destroyed before finish drops its temporary file as well.
 */
#include "runtime/content/file_write.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {
bool is_special(const std::string& path) {
    // stat follows links, so a link to a device counts as special; a path that does not exist yet
    // does not.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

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

std::string reason(int error) {
    return std::strerror(error);
}
}  // namespace

bool write_file_whole(const std::string& path, const std::string& bytes, std::string& error) {
    WholeFileWriter writer;
    if (!writer.open(path, error)) return false;
    writer.append(bytes);
    return writer.finish(error);
}

WholeFileWriter::~WholeFileWriter() {
    if (fd_ < 0) return;
    ::close(fd_);
    if (!in_place_) ::unlink(temp_.c_str());
}

bool WholeFileWriter::open(const std::string& path, std::string& error) {
    path_ = path;
    in_place_ = is_special(path);
    temp_ = in_place_ ? path : path + ".tmp";
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (in_place_ ? 0 : O_TRUNC);
    fd_ = ::open(temp_.c_str(), flags, 0644);
    if (fd_ < 0) {
        error = path + ": cannot write the file (" + reason(errno) + ")";
        return false;
    }
    failed_errno_ = 0;
    return true;
}

void WholeFileWriter::append(const std::string& bytes) {
    if (fd_ < 0 || failed_errno_) return;
    failed_errno_ = write_all(fd_, bytes);
}

bool WholeFileWriter::finish(std::string& error) {
    if (fd_ < 0) {
        error = path_ + ": the file was never opened";
        return false;
    }
    // The data is synced before the rename, so that a crash does not leave the final name on
    // unwritten data. close runs even after a failure, and the first error is the one reported.
    int failed = failed_errno_;
    // A pipe or a terminal cannot be synced, and need not be.
    if (!failed && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) failed = errno;
    if (::close(fd_) != 0 && !failed) failed = errno;
    fd_ = -1;
    if (!failed && !in_place_ && ::rename(temp_.c_str(), path_.c_str()) != 0) failed = errno;
    if (!failed) return true;
    if (!in_place_) ::unlink(temp_.c_str());
    error = path_ + ": cannot write the file (" + reason(failed) + ")";
    return false;
}

}  // namespace rt
