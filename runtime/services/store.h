#pragma once
// The persistent integer store: a small file of "key value" lines. Each write goes to a temporary
// file of its own that then replaces the old one, so neither a crash nor another game writing
// at the same moment leaves half a file or an empty one. A missing file reads as empty. A
// damaged file keeps every good line and warns once; its bytes are kept beside it
// (FILE.corrupt, FILE.corrupt.1, ..., the newest few) and the good lines are written back at
// once; a file that cannot be read at all is moved there first. The consent must survive
// whatever happened to the file.
#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace rt {

class Store {
public:
    // An empty path keeps the store in memory only.
    explicit Store(std::string path = {});

    int get(const std::string& key, int fallback = 0) const;
    // Stores and writes the file at once; false (with a message) when the file cannot be written.
    bool set(const std::string& key, int value);
    bool has(const std::string& key) const { return values_.count(key) > 0; }
    const std::string& path() const { return path_; }
    const std::string& warning() const { return warning_; }

    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    // Tests only: runs after the temporary file is written whole, before it replaces the file,
    // where a killed game would stop and where another game may write meanwhile.
    static inline void (*after_temporary_written)() = nullptr;

private:
    void read();
    // True when the file was damaged.
    bool parse(std::string text);
    bool write();
    // Puts the damaged or unreadable file's bytes beside it; false while that cannot be done.
    bool keep_old_file();
    void warn(const std::string& message);

    std::string path_;
    std::map<std::string, int> values_;
    std::string warning_;
    std::optional<std::string> damaged_bytes_;  // a damaged file's bytes, until kept beside it
    bool move_unreadable_ = false;              // the file could not be read: move it aside
    bool in_the_way_ = false;                   // a folder stands where the file goes
    std::string kept_as_;
};

}  // namespace rt
