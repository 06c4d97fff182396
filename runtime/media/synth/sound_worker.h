#pragma once
// Makes sounds on a thread of their own, so the game draws its first frames while they are made:
// each from the cache when it is there, else rendered. Sounds go in the order given, except that
// one the game asks for goes next. Closing stops the sound being rendered at once.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/content/file_cache.h"
#include "runtime/media/synth/sound_files.h"

namespace rt::synth {

class SoundWorker {
public:
    // Called on the worker's thread with each sound made, or broken (never for one cancelled).
    using Ready = std::function<void(const std::string& name, WavResult result)>;

    // Throws std::system_error where there are no threads.
    SoundWorker(std::string sounds_dir, FileCache cache, std::vector<std::string> names,
                Ready ready);
    ~SoundWorker();
    SoundWorker(const SoundWorker&) = delete;
    SoundWorker& operator=(const SoundWorker&) = delete;

    // Puts the sound at the front of those still to make. False when it is neither waiting nor
    // being made: it is done already, or was never asked for.
    bool hurry(const std::string& name);
    // Returns once every sound is made.
    void wait();

private:
    void run();

    const std::string sounds_dir_;
    const FileCache cache_;
    const Ready ready_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queue_;
    std::string in_progress_;
    bool busy_ = false;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

}  // namespace rt::synth
