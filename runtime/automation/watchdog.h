#pragma once
// Notices a run that stopped moving on: fed a fingerprint of the game's progress every frame,
// it reports a stall once no fingerprint it had not seen before came for the limit in seconds
// of play (real seconds: a paused game under an advert still counts). Only a new state is
// progress: a game going round in circles (menu, level, Next, menu, ...) stalls too.
#include <functional>
#include <string>
#include <unordered_set>

namespace rt::automation {

class Watchdog {
public:
    explicit Watchdog(double limit_seconds) : limit_(limit_seconds) {}
    void feed(const std::string& fingerprint, double now) {
        if (fed_ && fingerprint == last_) return;
        last_ = fingerprint;
        // Hashes keep a long run's memory small; a rare collision only shortens a wait.
        if (seen_.insert(std::hash<std::string>{}(fingerprint)).second || !fed_) since_ = now;
        fed_ = true;
    }
    bool stalled(double now) const { return fed_ && now - since_ >= limit_; }
    double limit() const { return limit_; }

private:
    double limit_;
    std::string last_;
    std::unordered_set<std::size_t> seen_;
    double since_ = 0;
    bool fed_ = false;
};

}  // namespace rt::automation
