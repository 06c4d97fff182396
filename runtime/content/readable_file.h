#pragma once
// Opening a file the game reads without ever waiting on it. A pipe put where a file should be
// blocks a plain open until someone writes to it (for ever, and a closing game then waits on
// the thread stuck there), and a device such as /dev/zero gives bytes without end: so the open
// does not block, and anything but a regular file is refused before a byte is read.
#include <cstddef>
#include <cstdint>
#include <string>

namespace rt {

class ReadableFile {
public:
    enum class Links { follow, refuse };

    // Never blocks; `error` says why when the file is not open.
    explicit ReadableFile(const std::string& path, Links links = Links::follow);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    bool is_open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // The size when it was opened.
    std::uint64_t size() const { return size_; }
    // "no such file", "permission denied", "is a folder, not a file", "is not a regular file"...
    const std::string& error() const { return error_; }
    // The file (or a folder on its way) does not exist.
    bool missing() const { return missing_; }

    // Reads up to `size` bytes from where the last read ended; -1 on an error (with `error`).
    long long read_some(void* to, std::size_t size);
    // Exactly `size` bytes, or false (an error, or the file ends first).
    bool read_exactly(void* to, std::size_t size);

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::string error_;
    bool missing_ = false;
};

// The system's reason for `error` (an errno) in the game's words: "no such file", ...
std::string file_error_reason(int error);

}  // namespace rt
