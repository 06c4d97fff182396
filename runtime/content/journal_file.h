#pragma once
// A file written as a run goes, a whole line at a time, for logs that are most useful after a
// crash. Each line is handed to the system the moment it comes, so a killed game leaves every
// line up to its death in place; nothing waits in our memory. The file is the run's own while it
// is open: a second run that names it is refused (a lock the system drops when the first run
// ends, however it ends) rather than writing between its lines. A symbolic link at the name is
// refused, never followed. A target that is no regular file (/dev/stdout, a pipe) is written in
// place, every line checked.
#include <string>

namespace rt {

class JournalFile {
public:
    JournalFile() = default;
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // Starts the file afresh; false with `error` ("PATH: cannot write the file (reason)").
    bool open(const std::string& path, std::string& error);
    bool is_open() const { return fd_ >= 0; }
    // `line` ends in '\n'. After a failed line nothing more is written, and a part of a line is
    // cut off again, so the file always ends with a whole line; finish() reports the failure.
    void append(const std::string& line);
    // Syncs and closes; false with `error` when any line failed.
    bool finish(std::string& error);

private:
    std::string path_;
    int fd_ = -1;
    bool regular_ = false;
    long long whole_bytes_ = 0;  // what the file holds of whole lines
    int failed_errno_ = 0;
};

}  // namespace rt
