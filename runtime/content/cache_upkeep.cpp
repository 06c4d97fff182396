/*
 * Keeps the cache folders within a byte budget by scanning them, deleting abandoned temporaries
 * and then the files that come first in the trimming order. Between scans it only adds up what is
 * reported as written, so most of the cost falls on the first write and on those that push the
 * estimate past the budget. The scan and the estimate are guarded by one mutex, while the two
 * kinds of warning use atomics and never wait for a scan. The naming functions belong together:
 * the suffix made here must stay readable by the function that finds a temporary's owner.
 */
#include "runtime/content/cache_upkeep.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <limits>
#include <random>
#include <system_error>
#include <thread>

#include <signal.h>
#include <unistd.h>

namespace rt {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryMark = ".tmp";
// Older builds named temporaries without their process: one of those untouched this long is
// long abandoned (a write takes well under a second).
constexpr auto kAbandoned = std::chrono::hours(1);

// Signal 0 delivers nothing and only asks whether the process exists. The pid must be above zero,
// since kill() takes zero and negative numbers for process groups.
bool running(long pid) {
    if (pid == static_cast<long>(::getpid())) return true;
    // EPERM: running, under another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

struct Kept {
    fs::path path;
    std::uint64_t bytes;
    std::size_t folder;  // its place in the list: the first folder's files go first
    fs::file_time_type used;
};

}  // namespace

// Gives for example ".tmp-4211-83920174.1". The counter, shared by the threads, keeps names within
// one process apart; the random part does so for processes that have the same id, one after the
// other.
std::string cache_temporary_suffix() {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937_64 random(
        std::random_device{}() ^ std::hash<std::thread::id>{}(std::this_thread::get_id()) ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return std::string(kTemporaryMark) + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(random() % 1000000000u) + "." + std::to_string(++counter);
}

bool is_cache_file_name(std::string_view file) {
    return file.size() > kCacheExtension.size() &&
           file.substr(file.size() - kCacheExtension.size()) == kCacheExtension;
}

// "a.pcm.tmp-4211-7.1" gives 4211, "a.pcm.tmp" gives 0 and "a.pcm" gives -1. "a.pcm.tmp-4211"
// gives 0 too, because the dash after the number is missing and the number may be cut short.
long cache_temporary_owner(std::string_view file) {
    const std::string mark = std::string(kCacheExtension) + std::string(kTemporaryMark);
    const std::size_t at = file.rfind(mark);
    if (at == std::string_view::npos) return -1;
    std::string_view rest = file.substr(at + mark.size());
    if (rest.empty() || rest[0] != '-') return 0;
    rest.remove_prefix(1);
    long pid = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    const bool whole = ec == std::errc() && end != rest.data() &&
                       end != rest.data() + rest.size() && *end == '-';
    // A number no process can have is no process: never one that kill() would take for a group.
    if (!whole || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return 0;
    return pid;
}

CacheUpkeep::CacheUpkeep(std::vector<std::string> dirs, std::uint64_t budget_bytes, Warn warn)
    : dirs_(std::move(dirs)), budget_(budget_bytes), warn_(std::move(warn)) {}

// The file must already be in its folder under its final name: a scan replaces the estimate with
// what it finds there, so the bytes added here are not counted twice.
void CacheUpkeep::wrote(std::uint64_t bytes) {
    std::lock_guard lock(mutex_);
    estimate_ += bytes;
    if (!checked_ || estimate_ > budget_) check_locked();
}

void CacheUpkeep::check_now() {
    std::lock_guard lock(mutex_);
    check_locked();
}

// The caller must hold mutex_. A folder that cannot be listed adds nothing to the total, and the
// scan goes on with the next one.
void CacheUpkeep::check_locked() {
    checked_ = true;
    const auto now = fs::file_time_type::clock::now();
    std::vector<Kept> kept;
    std::uint64_t total = 0;
    std::error_code ec;
    for (std::size_t folder = 0; folder < dirs_.size(); ++folder) {
        const std::string& dir = dirs_[folder];
        if (dir.empty()) continue;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string file = it->path().filename().string();
            std::error_code stat_ec;
            const long owner = cache_temporary_owner(file);
            if (owner > 0) {
                // Another game's write may be under way: only a dead run's temporary goes.
                if (!running(owner)) fs::remove(it->path(), stat_ec);
                continue;
            }
            if (owner == 0) {
                // Without a process id only age can tell; when the time cannot be read, the file
                // stays.
                const auto changed = fs::last_write_time(it->path(), stat_ec);
                if (!stat_ec && now - changed > kAbandoned) fs::remove(it->path(), stat_ec);
                continue;
            }
            if (!is_cache_file_name(file) || !it->is_regular_file(stat_ec)) continue;
            const std::uint64_t bytes = it->file_size(stat_ec);
            if (stat_ec) continue;
            const auto used = fs::last_write_time(it->path(), stat_ec);
            if (stat_ec) continue;
            kept.push_back({it->path(), bytes, folder, used});
            total += bytes;
        }
        ec.clear();
    }
    // Trimmed well below the budget, so the next trim waits until a good deal more is written.
    if (total > budget_) {
        std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
            return a.folder != b.folder ? a.folder < b.folder : a.used < b.used;
        });
        // Dividing first keeps the product from overflowing. The default budget of 32 MiB gives a
        // target of 24 MiB.
        const std::uint64_t target = budget_ / 4 * 3;
        for (const Kept& k : kept) {
            if (total <= target) break;
            std::error_code remove_ec;
            // Only a removal that took place lowers the total, so for a file that cannot be
            // deleted the next in order goes instead.
            if (fs::remove(k.path, remove_ec)) total -= k.bytes;
        }
    }
    estimate_ = total;
}

void CacheUpkeep::cannot_write(const std::string& reason) {
    // The exchange lets exactly one caller through, even when several threads fail at once.
    if (warned_.exchange(true)) return;
    const std::string message =
        "the cache folder cannot be written; every start renders afresh (" + reason + ")";
    if (warn_)
        warn_(message);
    else
        std::cerr << "tidyup: " << message << '\n';
}

void CacheUpkeep::damaged(const std::string& reason) {
    // Each call gets a number of its own: 1 to 4 are told plainly, 5 adds the closing remark, and
    // from 6 on nothing is said.
    const int seen = ++damaged_;
    if (seen > kDamagedSaid) return;
    std::string message = "a damaged cache file is made again (" + reason + ")";
    if (seen == kDamagedSaid) message += "; further damaged files this run are not listed";
    if (warn_)
        warn_(message);
    else
        std::cerr << "tidyup: " << message << '\n';
}

}  // namespace rt
