#pragma once
// Reading a whole small file, with the system's own reason when that fails: a file that is
// there but may not be read must not be reported as missing. Only a regular file is read (see
// readable_file.h): a pipe or a device in its place is an error at once, never a wait.
#include <cstddef>
#include <optional>
#include <string>

namespace rt {

struct FileText {
    std::optional<std::string> text;  // empty when the file could not be read
    std::string error;                // "no such file", "permission denied", "larger than ...",
                                      // "is not a regular file (a pipe or a device)"
    bool missing = false;             // the file (or a folder on its way) does not exist
};

// Never reads more than `max_bytes`: a larger file is an error, not a truncated text.
FileText read_file_text(const std::string& path, std::size_t max_bytes);

}  // namespace rt
