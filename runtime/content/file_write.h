#pragma once
// Writing a file whole or not at all: the bytes go to a new temporary file beside it, are synced,
// and only then replace the file. Each write makes a temporary of its own (PATH.tmp-XXXXXX,
// created exclusively, never through a link someone left at that name), so two games writing
// one file at once never write into each other's: the last rename wins, whole. A full disk or
// an unwritable folder leaves what was there and returns the reason. A target that is no
// regular file (a device, a pipe) is written in place, every byte checked: renaming over
// /dev/stdout would be no kindness.
#include <string>

namespace rt {

// False with `error` ("PATH: cannot write the file (reason)") when the file was not written
// whole. Never creates a missing folder: a mistyped folder is said, not made.
bool write_file_whole(const std::string& path, const std::string& bytes, std::string& error);

// The pieces, for writers that must do something between them (the store).

// Writes `bytes` to a new file beside `path` and syncs it; its name goes to `temp`. 0, or the
// errno of what failed (nothing is left behind then).
int write_temporary_beside(const std::string& path, const std::string& bytes, std::string& temp);
// Renames a written temporary over `path` and syncs the folder, so that the new file is the one
// found after a power cut. 0, or the errno (the temporary is removed then).
int put_in_place(const std::string& temp, const std::string& path);
// Every byte, retried through interruptions; 0 or the errno.
int write_all(int fd, const std::string& bytes);
// Opens a device or a pipe to be written in place, without waiting for a reader that may never
// come (a pipe nobody reads fails at once); -1 with errno.
int open_in_place(const std::string& path);
// What an errno from these means, for "cannot write the file (REASON)".
std::string write_failure(int error);

}  // namespace rt
