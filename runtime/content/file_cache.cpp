/*
 * Keeps each payload behind a 32-byte header and gives it back only when mark, key, size and
 * checksum all agree. A write fills a temporary, syncs it, renames it into place, deletes the
 * files of the same name with other keys and then tells the upkeep, which may trim the folder. A
 * read shows the caller the first bytes, puts the rest where the caller says and checks the hash
 * last. Writing hashes the payload in one run and reading in two pieces, so both ways of hashing
 * must give the same result.
 */
#include "runtime/content/file_cache.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/content/readable_file.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

constexpr std::array<char, 8> kMagic = {'T', 'I', 'D', 'Y', 'S', 'N', 'D', '1'};
// The offsets are 0, 8, 16 and 24, eight bytes each; read_into and write both use them as plain
// numbers, so a change here must be made there too.
constexpr std::size_t kHeaderBytes = 32;  // magic, key, size, checksum
constexpr std::uint64_t kPrime = 1099511628211ull;

// FNV-1a, eight bytes at a time for the long sample payloads.
std::uint64_t hash_bytes(const std::uint8_t* data, std::size_t size,
                         std::uint64_t h = FileCache::kHashStart) {
    std::size_t i = 0;
    // 20 bytes are taken as two words and then four single bytes. Where the words fall changes the
    // result: 5 bytes followed by 3 in a second call take eight byte steps, while the same 8 at
    // once take a single word step. That is why a payload read in pieces needs PiecewiseHash.
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * kPrime;
    }
    for (; i < size; ++i) h = (h ^ data[i]) * kPrime;
    return h;
}

// The same hash over bytes that arrive in pieces: words are taken across the pieces' seams.
class PiecewiseHash {
public:
    // Fewer than eight bytes are pending after each call. With pieces of 5 and 11 bytes, the first
    // 5 wait, 3 of the next complete their word, and the remaining 8 are hashed directly.
    void add(const std::uint8_t* data, std::size_t size) {
        if (size == 0) return;  // `data` may be null then
        if (pending_size_ > 0) {
            const std::size_t take = std::min(size, sizeof pending_ - pending_size_);
            std::memcpy(pending_ + pending_size_, data, take);
            pending_size_ += take;
            data += take;
            size -= take;
            if (pending_size_ < sizeof pending_) return;
            h_ = hash_bytes(pending_, sizeof pending_, h_);
            pending_size_ = 0;
        }
        const std::size_t whole = size / 8 * 8;
        h_ = hash_bytes(data, whole, h_);
        pending_size_ = size - whole;
        std::memcpy(pending_, data + whole, pending_size_);
    }
    // The pending bytes are the tail that hash_bytes would take singly at the end of a whole run.
    // Nothing is changed, so more may be added afterwards.
    std::uint64_t finish() const { return hash_bytes(pending_, pending_size_, h_); }

private:
    std::uint64_t h_ = FileCache::kHashStart;
    std::uint8_t pending_[8] = {};
    std::size_t pending_size_ = 0;
};

// The lowest byte goes first whatever the machine's own order, so 0x0102 is stored as 02 01 and
// six zeros; get_u64 reverses it.
void put_u64(std::uint8_t* out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint64_t get_u64(const std::uint8_t* in) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return v;
}

// The result has 16 digits, leading zeros included; the search for stale files in write counts on
// that length.
std::string hex(std::uint64_t v) {
    static const char* digits = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = digits[v & 15];
    return out;
}

// Writes every byte, across short writes; false with `reason` on an error.
bool write_all(int fd, const std::uint8_t* data, std::size_t size, std::string& reason) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            reason = n < 0 ? std::strerror(errno) : "nothing written";
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A temporary beside `path` that is this writer's alone: created here, never one that someone
// else made or pointed somewhere with a symbolic link. -1 with `reason` when there is none.
int create_temporary(const std::string& path, std::string& temporary, std::string& reason) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        temporary = path + cache_temporary_suffix();
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        // Only a name already taken is worth another try, as the next suffix differs; any other
        // error would just come again.
        if (errno != EEXIST) break;
    }
    reason = temporary + ": " + std::strerror(errno);
    return -1;
}

}  // namespace

std::uint64_t FileCache::hash(std::string_view bytes, std::uint64_t seed) {
    return hash_bytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), seed);
}

std::string FileCache::path_of(const std::string& name, std::uint64_t key) const {
    return dir_ + "/" + name + "-" + hex(key) + std::string(kCacheExtension);
}

std::optional<std::vector<std::uint8_t>> FileCache::read(const std::string& name, std::uint64_t key,
                                                         std::size_t max_bytes) const {
    std::vector<std::uint8_t> bytes;
    const bool whole = read_into(name, key, 0, [&](const std::uint8_t*, std::size_t rest) {
        // Refusing here comes before the resize, so a huge file costs no memory. For an empty
        // payload data() may be null, which read_into takes as a refusal only when bytes are left
        // to place.
        if (rest > max_bytes) return static_cast<std::uint8_t*>(nullptr);
        bytes.resize(rest);
        return bytes.data();
    });
    if (!whole) return std::nullopt;
    return bytes;
}

bool FileCache::read_into(const std::string& name, std::uint64_t key, std::size_t head,
                          const Place& place) const {
    if (dir_.empty()) return false;
    // The folder is the game's own: a link or a pipe there is nothing it wrote.
    ReadableFile in(path_of(name, key), ReadableFile::Links::refuse);
    if (!in.is_open()) return false;
    // Together with the size check below, this makes the payload at least `head` bytes long, so
    // the subtraction that gives `rest` cannot wrap around.
    if (in.size() < kHeaderBytes + head) {
        damaged(name, key, "it is cut short at " + std::to_string(in.size()) + " bytes");
        return false;
    }
    std::array<std::uint8_t, kHeaderBytes> header;
    if (!in.read_exactly(header.data(), kHeaderBytes)) return false;
    // Another mark or key is no file this build wrote under this name: a miss, not damage.
    if (std::memcmp(header.data(), kMagic.data(), kMagic.size()) != 0) return false;
    if (get_u64(header.data() + 8) != key) return false;
    const std::uint64_t payload = get_u64(header.data() + 16);
    // The second test matters where size_t is narrower than 64 bits: the casts below would cut the
    // number off.
    if (payload != in.size() - kHeaderBytes || payload > SIZE_MAX) {
        damaged(name, key,
                "its header at byte 16 claims " + std::to_string(payload) +
                    " bytes after the header, the file holds " +
                    std::to_string(in.size() - kHeaderBytes));
        return false;
    }
    std::vector<std::uint8_t> first(head);
    if (!in.read_exactly(first.data(), head)) return false;
    const std::size_t rest = static_cast<std::size_t>(payload) - head;
    // The checksum is not known yet, so `place` must judge the first bytes and the size by itself,
    // and memory it gave may have been filled even when the result is false.
    std::uint8_t* to = place(first.data(), rest);
    if (rest > 0 && (!to || !in.read_exactly(to, rest))) return false;
    PiecewiseHash hash;
    hash.add(first.data(), head);
    hash.add(to, rest);
    if (hash.finish() != get_u64(header.data() + 24)) {
        damaged(name, key, "its checksum does not match its " + std::to_string(payload) + " bytes");
        return false;
    }
    // Its time says when it was last used: what goes first when the folder passes its budget.
    ::futimens(in.fd(), nullptr);
    return true;
}

bool FileCache::write(const std::string& name, std::uint64_t key,
                      const std::vector<std::uint8_t>& bytes) const {
    if (dir_.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    const std::string path = path_of(name, key);
    std::array<std::uint8_t, kHeaderBytes> header;
    std::memcpy(header.data(), kMagic.data(), kMagic.size());
    put_u64(header.data() + 8, key);
    put_u64(header.data() + 16, bytes.size());
    put_u64(header.data() + 24, hash_bytes(bytes.data(), bytes.size()));
    std::string temporary, reason;
    const int fd = create_temporary(path, temporary, reason);
    // A folder that could not be made is the cause behind the failed open, so its error is the one
    // told.
    if (fd < 0) return failed(ec ? dir_ + ": " + ec.message() : reason);
    bool whole = write_all(fd, header.data(), kHeaderBytes, reason) &&
                 write_all(fd, bytes.data(), bytes.size(), reason);
    // Synced before the rename; otherwise a power cut could leave the final name on a file whose
    // bytes never reached the disk.
    if (whole && ::fdatasync(fd) != 0) {
        reason = std::strerror(errno);
        whole = false;
    }
    // Closing can still report a failed write. The descriptor is closed in either case, and an
    // earlier reason is kept.
    if (::close(fd) != 0 && whole) {
        reason = std::strerror(errno);
        whole = false;
    }
    // The temporary lies in the same folder, so the rename swaps it in as one step: a reader opens
    // the former file or the new one, never a part.
    if (whole && ::rename(temporary.c_str(), path.c_str()) != 0) {
        reason = std::strerror(errno);
        whole = false;
    }
    if (!whole) {
        ::unlink(temporary.c_str());
        return failed(path + ": " + reason);
    }
    // What was kept under this name with other keys is never read again.
    const std::string prefix = name + "-";
    // For "jump" this is 5 + 16 + 4 = 25 characters. The exact length spares the files of a longer
    // name such as "jump-high", which share the prefix but have 30.
    const std::size_t length = prefix.size() + 16 + kCacheExtension.size();
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.size() == length && file.compare(0, prefix.size(), prefix) == 0 &&
            it->path().extension() == kCacheExtension && it->path() != fs::path(path))
            stale.push_back(it->path());
    }
    // Deleted only after the listing ends, since changing a folder while iterating over it may
    // upset the iteration, and before the upkeep is told, so its scan does not count them.
    for (const fs::path& p : stale) fs::remove(p, ec);
    if (upkeep_) upkeep_->wrote(kHeaderBytes + bytes.size());
    return true;
}

void FileCache::damaged(const std::string& name, std::uint64_t key,
                        const std::string& reason) const {
    if (upkeep_) upkeep_->damaged(path_of(name, key) + ": " + reason);
}

// Returns false so that write can tell the reason and give up in one statement.
bool FileCache::failed(const std::string& reason) const {
    if (upkeep_) upkeep_->cannot_write(reason);
    return false;
}

}  // namespace rt
