#pragma once
// The persistent integer store: a small file of "key value" lines. Writes go to a temporary file
// that then replaces the old one, so a crash never leaves half a file. A missing file reads as
// empty; a corrupt one too, with one warning.
#include <map>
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

private:
    void read();
    bool write() const;

    std::string path_;
    std::map<std::string, int> values_;
    std::string warning_;
};

}  // namespace rt
