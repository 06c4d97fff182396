#pragma once
// Writing an output file whole or not at all: the bytes go to a temporary file beside it, are
// synced, and only then replace the file. A full disk or an unwritable folder leaves what was
// there and returns the reason. A target that is no regular file (a device, a pipe) is written
// in place, every byte checked: renaming over /dev/stdout would be no kindness.
#include <string>

namespace rt {

// False with `error` ("PATH: cannot write ... (reason)") when the file was not written whole.
bool write_file_whole(const std::string& path, const std::string& bytes, std::string& error);

// The same for output that comes in pieces: appended as it comes, checked at every piece, and
// put in place by finish(). Until then the file being written is PATH.tmp.
class WholeFileWriter {
public:
    WholeFileWriter() = default;
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // False with `error` when the file cannot be started.
    bool open(const std::string& path, std::string& error);
    bool is_open() const { return fd_ >= 0; }
    // A failed piece is remembered; finish() reports it.
    void append(const std::string& bytes);
    // Syncs and renames; false with `error` when any piece or this failed. Closes either way.
    bool finish(std::string& error);

private:
    std::string path_, temp_;
    int fd_ = -1;
    bool in_place_ = false;
    int failed_errno_ = 0;
};

}  // namespace rt
