/*
 * Names, creates and removes the files that sit beside a store file. Copies are found by listing
 * the folder and reading the numbers out of the file names, so nothing is remembered between
 * calls. A new copy takes a number above the highest found, which lets the oldest be dropped from
 * the lowest number up.
 */
#include "runtime/services/store_files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace rt::store_files {

namespace {
namespace fs = std::filesystem;

constexpr int kNameTries = 100;

fs::path folder_of(const std::string& path) {
    // A bare name such as "store.txt" has an empty parent, which cannot be listed, so the current
    // folder stands in.
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

std::string copy_name(const std::string& path, long number) {
    return path + ".corrupt" + (number ? "." + std::to_string(number) : "");
}

// The number of a copy's name (FILE.corrupt is 0), or nothing for any other name.
std::optional<long> copy_number(const std::string& file_name, const std::string& base) {
    const std::string stem = base + ".corrupt";
    if (file_name == stem) return 0;
    if (file_name.rfind(stem + ".", 0) != 0) return std::nullopt;
    const std::string digits = file_name.substr(stem.size() + 1);
    // Nine digits fit any long. A leading zero is refused because copy_name() would turn 01 back
    // into ".1", a different file.
    if (digits.empty() || digits.size() > 9 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stol(digits);
}

// The numbers of the copies there are, lowest first.
std::vector<long> copy_numbers(const std::string& path) {
    const std::string base = fs::path(path).filename().string();
    std::vector<long> numbers;
    std::error_code ec;
    for (fs::directory_iterator it(folder_of(path), ec), end; !ec && it != end; it.increment(ec))
        if (auto n = copy_number(it->path().filename().string(), base)) numbers.push_back(*n);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}
}  // namespace

int claim_next_copy(const std::string& path, std::string& name) {
    const std::vector<long> numbers = copy_numbers(path);
    long next = numbers.empty() ? 0 : numbers.back() + 1;
    // If another process takes the name first, O_EXCL makes open fail with EEXIST and the next
    // number is tried; other errors end the search at once.
    for (int i = 0; i < kNameTries; ++i, ++next) {
        name = copy_name(path, next);
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

void drop_oldest_copies(const std::string& path, int keep) {
    const std::vector<long> numbers = copy_numbers(path);
    const std::size_t kept = static_cast<std::size_t>(std::max(keep, 0));
    // Adding to i avoids the unsigned wraparound that subtracting from the size would give with
    // few copies. With copies 0 to 4 and keep 3, copies 0 and 1 go.
    for (std::size_t i = 0; i + kept < numbers.size(); ++i)
        ::unlink(copy_name(path, numbers[i]).c_str());
}

void sweep_stale_temporaries(const std::string& path, int age_seconds) {
    const std::string prefix = fs::path(path).filename().string() + ".tmp-";
    const auto before = fs::file_time_type::clock::now() - std::chrono::seconds(age_seconds);
    std::error_code ec;
    for (fs::directory_iterator it(folder_of(path), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) != 0) continue;
        // Separate from ec, so a file that vanishes meanwhile is skipped without ending the loop.
        std::error_code time_ec;
        const auto written = fs::last_write_time(it->path(), time_ec);
        if (!time_ec && written < before) fs::remove(it->path(), time_ec);
    }
}

}  // namespace rt::store_files
