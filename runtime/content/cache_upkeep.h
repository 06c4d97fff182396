#pragma once
// What keeps the disk cache's folders from growing without end, shared by every FileCache of a
// run: the folders' files stay within a budget (the least recently used go first: a read
// touches its file), the temporaries that killed runs left behind are swept, and a folder that
// cannot be written is said once rather than silently costing every start its renders; so is a
// damaged file, which is made again.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class CacheUpkeep {
public:
    using Warn = std::function<void(const std::string& message)>;
    static constexpr std::uint64_t kDefaultBudget = 32u << 20;

    // `dirs` share `budget_bytes`; past it the first folder's files go first, the least recently
    // used of them first, then the next folder's (so a folder whose every file each start needs
    // comes last). `warn` gets the one message about a folder that cannot be written; by
    // default it goes to stderr.
    CacheUpkeep(std::vector<std::string> dirs, std::uint64_t budget_bytes, Warn warn = {});

    // A cache file of `bytes` was written. The first write of a run, and every write that takes
    // the folders past their budget, sweeps and trims them (on the writing thread: the cache's
    // writers are threads of their own).
    void wrote(std::uint64_t bytes);
    // Sweeps the left-over temporaries and trims the folders to the budget now.
    void check_now();
    // A write into the cache failed (`reason` names the file): said the first time only.
    void cannot_write(const std::string& reason);
    // A kept file was damaged (`reason` names the file and the place) and is made again: said
    // for the first few of a run, so a folder damaged whole does not flood the output.
    void damaged(const std::string& reason);
    static constexpr int kDamagedSaid = 5;

    std::uint64_t budget() const { return budget_; }

private:
    void check_locked();

    const std::vector<std::string> dirs_;
    const std::uint64_t budget_;
    const Warn warn_;
    std::mutex mutex_;
    bool checked_ = false;
    std::uint64_t estimate_ = 0;  // the folders' bytes as last counted, and written since
    std::atomic<bool> warned_{false};
    std::atomic<int> damaged_{0};
};

// The cache's file names. A kept file ends in kCacheExtension; its temporary, while it is being
// written, adds ".tmp-PID-UNIQUE" (the writer's process id, so a sweep can tell a dead run's).
inline constexpr std::string_view kCacheExtension = ".pcm";
std::string cache_temporary_suffix();
bool is_cache_file_name(std::string_view file);
// The writer's process id of a temporary's name: 0 for a name of an older build, which has
// none; -1 for a name that is no temporary of the cache.
long cache_temporary_owner(std::string_view file);

}  // namespace rt
