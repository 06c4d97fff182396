#pragma once
// What the game makes from its content and keeps between runs, so a start does not wait for it
// (rendered sounds, rasterised sprites): one file per thing in a folder of the user's cache,
// named after the thing and a key, a hash of everything it was made from. Changed content (or a
// maker that works differently) has a new key, so a stale file is never used. Files are written
// whole under a temporary name of the writer's own (created, never opened through a link or
// over someone else's), synced and then renamed, and every read is checked (a regular file,
// size, key, checksum), so a corrupt or half-written file reads as missing (and is told) and the
// thing is made again.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/content/cache_upkeep.h"

namespace rt {

class FileCache {
public:
    // An empty folder keeps nothing. `upkeep`, when given, keeps the folder within its budget and
    // is told of writes that fail.
    explicit FileCache(std::string dir, std::shared_ptr<CacheUpkeep> upkeep = nullptr)
        : dir_(std::move(dir)), upkeep_(std::move(upkeep)) {}

    // A 64-bit hash of the bytes, continuing from `seed` (the hash of what came before).
    static std::uint64_t hash(std::string_view bytes, std::uint64_t seed = kHashStart);
    static constexpr std::uint64_t kHashStart = 14695981039346656037ull;

    // The cached bytes of `name` made with that key, or nothing; nothing too when they are more
    // than `max_bytes` (what the thing can be at most), before anything is allocated for them.
    std::optional<std::vector<std::uint8_t>> read(const std::string& name, std::uint64_t key,
                                                  std::size_t max_bytes) const;
    // Reads the cached bytes of `name` straight into memory the caller gives: `place` is shown
    // the first `head` bytes and returns where the other `rest` bytes go, or null to refuse
    // them (when there are any): it is where the size is checked against what the thing can be.
    // False when there is nothing whole to read, or `place` refused; what was placed is then not
    // to be used.
    using Place = std::function<std::uint8_t*(const std::uint8_t* head, std::size_t rest)>;
    bool read_into(const std::string& name, std::uint64_t key, std::size_t head,
                   const Place& place) const;
    // Stores them, replacing what was kept under that name with other keys; false when it
    // cannot (and the upkeep is told why).
    bool write(const std::string& name, std::uint64_t key,
               const std::vector<std::uint8_t>& bytes) const;

    // A kept file that is damaged (`reason` says how and where) is told to the upkeep, naming
    // it; it is then made again and written over.
    void damaged(const std::string& name, std::uint64_t key, const std::string& reason) const;

    const std::string& dir() const { return dir_; }
    const std::shared_ptr<CacheUpkeep>& upkeep() const { return upkeep_; }
    std::string path_of(const std::string& name, std::uint64_t key) const;

private:
    bool failed(const std::string& reason) const;

    std::string dir_;
    std::shared_ptr<CacheUpkeep> upkeep_;
};

}  // namespace rt
