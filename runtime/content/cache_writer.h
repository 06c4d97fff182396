#pragma once
// Writes files into a FileCache on a thread of its own, so a frame that has just made a large
// picture does not also wait for the disk, nor for packing it. Writes happen in the order given;
// the destructor finishes every write still queued, so nothing asked for is lost when the game
// closes (the wait overlaps the rest of closing down). Where there are no threads, writes at
// once.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/content/file_cache.h"

namespace rt {

class CacheWriter {
public:
    explicit CacheWriter(const FileCache& cache) : cache_(cache) {}
    ~CacheWriter();
    CacheWriter(const CacheWriter&) = delete;
    CacheWriter& operator=(const CacheWriter&) = delete;

    // Turns the bytes into what is stored, on the writer's thread: packing a large picture is
    // work the frame that made it must not wait for.
    using Encode = std::function<std::vector<std::uint8_t>(std::vector<std::uint8_t>)>;

    void write(std::string name, std::uint64_t key, std::vector<std::uint8_t> bytes,
               Encode encode = {});
    // Returns once everything queued so far is written (a hold ends first).
    void flush();
    // Until `release`, writes are queued but none is started: while a scene's first frame
    // makes its pictures, packing the ones already made would take a core from the rest (on a
    // two-core device, a third of the first frame's wait).
    void hold();
    void release();

private:
    struct Job {
        std::string name;
        std::uint64_t key;
        std::vector<std::uint8_t> bytes;
        Encode encode;
    };
    void run();
    void store(Job job) const;

    const FileCache& cache_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool held_ = false;
    bool closing_ = false;
    std::thread thread_;
};

}  // namespace rt
