#pragma once
// Notices a run that stopped moving on: fed a fingerprint of the game's progress every frame,
// it reports a stall once the fingerprint has not changed for the limit in seconds of play (real
// seconds: a paused game under an advert still counts).
#include <string>

namespace rt::automation {

class Watchdog {
public:
    explicit Watchdog(double limit_seconds) : limit_(limit_seconds) {}
    void feed(const std::string& fingerprint, double now) {
        if (!fed_ || fingerprint != last_) {
            last_ = fingerprint;
            since_ = now;
            fed_ = true;
        }
    }
    bool stalled(double now) const { return fed_ && now - since_ >= limit_; }
    double limit() const { return limit_; }

private:
    double limit_;
    std::string last_;
    double since_ = 0;
    bool fed_ = false;
};

}  // namespace rt::automation
