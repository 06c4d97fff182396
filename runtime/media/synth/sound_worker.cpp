/*
 * Runs one thread that takes names from a queue, loads each sound and hands it to the callback.
 * The mutex guards the queue, busy_ and changes to in_progress_, but is not held while loading or
 * in the callback, so hurry can reorder the queue meanwhile. busy_ stays true until the callback
 * returns, so wait covers the callback too and must not be called from it.
 */
#include "runtime/media/synth/sound_worker.h"

#include <algorithm>

namespace rt::synth {

SoundWorker::SoundWorker(std::string sounds_dir, FileCache cache, std::vector<std::string> names,
                         Ready ready)
    : sounds_dir_(std::move(sounds_dir)),
      cache_(std::move(cache)),
      ready_(std::move(ready)),
      queue_(names.begin(), names.end()) {
    thread_ = std::thread([this] { run(); });
}

SoundWorker::~SoundWorker() {
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
        cancel_ = true;
    }
    // The join comes after the lock is released, because the worker takes the mutex on its way
    // out.
    thread_.join();
}

bool SoundWorker::hurry(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (busy_ && in_progress_ == name) return true;
    auto it = std::find(queue_.begin(), queue_.end(), name);
    if (it == queue_.end()) return false;
    queue_.erase(it);
    queue_.push_front(name);
    return true;
}

void SoundWorker::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void SoundWorker::run() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) break;
            in_progress_ = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
        }
        WavResult result = load_sound_wav(sounds_dir_, in_progress_, &cache_, &cancel_);
        if (cancel_) break;
        ready_(in_progress_, std::move(result));
        std::lock_guard lock(mutex_);
        busy_ = false;
        changed_.notify_all();
    }
    std::lock_guard lock(mutex_);
    busy_ = false;
    changed_.notify_all();
}

}  // namespace rt::synth
