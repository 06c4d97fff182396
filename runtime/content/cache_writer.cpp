/*
 * Passes jobs through a queue to one thread, started by the first write, which encodes and stores
 * them outside the lock so callers can go on queueing. One condition variable serves both sides:
 * it wakes the thread for work, release or closing, and flush when a job is done. The cache is
 * held by reference and must outlive the writer.
 */
#include "runtime/content/cache_writer.h"

#include <system_error>

namespace rt {

CacheWriter::~CacheWriter() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void CacheWriter::write(std::string name, std::uint64_t key, std::vector<std::uint8_t> bytes,
                        Encode encode) {
#ifndef __EMSCRIPTEN__
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            // Without a thread the caller stores the job itself, and the next write tries to start
            // one again.
            lock.unlock();
            store({std::move(name), key, std::move(bytes), std::move(encode)});
            return;
        }
    }
    jobs_.push_back({std::move(name), key, std::move(bytes), std::move(encode)});
    lock.unlock();
    changed_.notify_all();
#else
    store({std::move(name), key, std::move(bytes), std::move(encode)});
#endif
}

void CacheWriter::store(Job job) const {
    if (job.encode) job.bytes = job.encode(std::move(job.bytes));
    cache_.write(job.name, job.key, job.bytes);
}

void CacheWriter::flush() {
    release();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void CacheWriter::hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void CacheWriter::release() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    changed_.notify_all();
}

void CacheWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Closing overrides a hold, so held jobs are still written.
        changed_.wait(lock, [this] { return closing_ || (!held_ && !jobs_.empty()); });
        if (jobs_.empty()) return;  // closing, and nothing is left to write
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Covers the job that has left the queue; without it flush would return during its write.
        busy_ = true;
        lock.unlock();
        store(std::move(job));
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace rt
