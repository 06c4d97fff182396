/*
 * Keeps named integers in a sorted map and mirrors them to a text file. The constructor reads the
 * file once; after that get() answers from memory, while set() changes the map and rewrites the
 * whole file. When the file was damaged or unreadable, members remember that its old content still
 * has to be put aside, and keep_old_file() must manage that before write() replaces anything. A
 * failed attempt leaves those members set, so the next set() tries again.
 */
#include "runtime/services/store.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include "runtime/content/file_text.h"
#include "runtime/content/file_write.h"
#include "runtime/services/store_files.h"

namespace rt {

namespace {
bool valid_key(const std::string& k) {
    if (k.empty()) return false;
    for (char c : k)
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\0') return false;
    return true;
}

// A key and a whole number that fits an int, and nothing more.
bool parse_line(const std::string& line, std::string& key, int& value) {
    std::istringstream ls(line);
    // Reading on past the number catches trailing text: "coins 12.5" gives 12 and then ".5", so
    // the line is refused.
    std::string rest;
    long long v;
    if (!(ls >> key >> v) || (ls >> rest) || v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<int>(v);
    return true;
}
}  // namespace

Store::Store(std::string path) : path_(std::move(path)) {
    read();
}

void Store::warn(const std::string& message) {
    warning_ = message;
    std::cerr << "tidyup: " << warning_ << '\n';
}

void Store::read() {
    if (path_.empty()) return;
    FileText file = read_file_text(path_, kMaxFileBytes);
    if (file.missing) return;  // no file yet: empty
    if (!file.text) {
        // The exact wording of the error tells a folder from other failures; if read_file_text
        // words it differently, a folder is treated as an unreadable file to be moved aside.
        in_the_way_ = file.error == "is a folder, not a file";
        move_unreadable_ = !in_the_way_;
        // Done before the warning is put together, since it sets kept_as_, which the message
        // names.
        const std::string keeping =
            keep_old_file() ? "it is moved to " + kept_as_ : "it stays until it can be moved aside";
        warn(path_ + ": cannot read the store file (" + file.error + "); starting empty, " +
             (in_the_way_ ? std::string("and nothing is written there") : keeping));
        return;
    }
    // The good entries are written back at once: the damage is kept aside once, not at every
    // start.
    if (parse(std::move(*file.text)) && !kept_as_.empty()) write();
}

bool Store::parse(std::string text) {
    // Copied before anything is stripped, so the bytes kept aside match the damaged file exactly,
    // mark and NULs included.
    const std::string original = text;
    // An editor's byte-order mark is no damage; NUL bytes from a torn write are, but the
    // entries around them are still good.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    const std::size_t nuls = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\0'));
    std::erase(text, '\0');

    std::istringstream in(text);
    std::string line;
    int line_no = 0, first_bad = 0, bad = 0;
    while (std::getline(in, line)) {
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::string key;
        int value;
        if (parse_line(line, key, value)) {
            // A key that appears twice keeps its last value and counts as one entry in the
            // warning.
            values_[key] = value;
        } else if (++bad == 1) {
            first_bad = line_no;
        }
    }
    if (bad == 0 && nuls == 0) return false;

    // Set before keep_old_file(), which takes the bytes to copy from here.
    damaged_bytes_ = original;
    const std::string keeping = keep_old_file()
                                    ? "the old file is kept as " + kept_as_
                                    : "the old file could not be kept, so it is not replaced yet";
    const std::string what = bad ? ":" + std::to_string(first_bad) +
                                       ": the store file is corrupt (" + std::to_string(bad) +
                                       (bad == 1 ? " bad line" : " bad lines") + ")"
                                 : ": the store file holds stray NUL bytes";
    warn(path_ + what + "; kept its " + std::to_string(values_.size()) + " good entries; " +
         keeping);
    return true;
}

// Returns true at once when nothing is waiting to be kept, so write() can call it every time.
// Otherwise it claims a new name, then either writes the remembered bytes there or renames the
// unreadable file over the empty claim. The pending state is cleared only on success.
bool Store::keep_old_file() {
    if (in_the_way_) return false;
    if (!damaged_bytes_ && !move_unreadable_) return true;
    std::string name;
    const int fd = store_files::claim_next_copy(path_, name);
    if (fd < 0) return false;
    bool kept = true;
    // Flushed to disk, because write() may replace the original right after this.
    if (damaged_bytes_) kept = write_all(fd, *damaged_bytes_) == 0 && ::fsync(fd) == 0;
    // close() comes first in the expression so the descriptor is released even after a failed
    // write.
    kept = ::close(fd) == 0 && kept;
    // What cannot be read can still be moved, whole, without reading it.
    if (kept && !damaged_bytes_) kept = ::rename(path_.c_str(), name.c_str()) == 0;
    if (!kept) {
        ::unlink(name.c_str());
        return false;
    }
    store_files::drop_oldest_copies(path_, store_files::kKeptCopies);
    kept_as_ = name;
    damaged_bytes_.reset();
    move_unreadable_ = false;
    return true;
}

int Store::get(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Store::set(const std::string& key, int value) {
    if (!valid_key(key)) {
        std::cerr << "tidyup: store key \"" << key << "\" is empty or has spaces; not stored\n";
        return false;
    }
    // The map changes before the write, so when the write fails and this returns false, get()
    // still gives the new value.
    values_[key] = value;
    return write();
}

bool Store::write() {
    if (path_.empty()) return true;
    namespace fs = std::filesystem;
    if (in_the_way_) {
        std::cerr << "tidyup: " << path_ << ": a folder is in the way; the store is not written\n";
        return false;
    }
    if (!keep_old_file()) {
        std::cerr << "tidyup: " << path_
                  << ": the damaged store file cannot be kept aside; it is not replaced\n";
        return false;
    }
    std::error_code ec;
    const fs::path target(path_);
    // A folder that cannot be made is not reported here; writing the temporary then fails and
    // reports it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    store_files::sweep_stale_temporaries(path_, store_files::kStaleTemporarySeconds);
    std::string text;
    for (const auto& [k, v] : values_) text += k + ' ' + std::to_string(v) + '\n';
    // A temporary of this write's own: another game writing at the same moment has its own, and
    // the last rename wins whole.
    std::string temp;
    if (const int failed = write_temporary_beside(path_, text, temp)) {
        std::cerr << "tidyup: " << path_ << ": cannot write the store file ("
                  << std::strerror(failed) << ")\n";
        return false;
    }
    if (after_temporary_written) after_temporary_written();
    if (const int failed = put_in_place(temp, path_)) {
        std::cerr << "tidyup: " << path_ << ": cannot replace the store file ("
                  << std::strerror(failed) << ")\n";
        return false;
    }
    return true;
}

}  // namespace rt
