#pragma once
// What happened in a run, in order: scene loads, named calls, sounds, particles, advert calls,
// links opened, store writes, quit. Scenarios check it; --events writes it as JSON lines.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/content/journal_file.h"

namespace rt {

struct Event {
    long frame;
    double time;  // game seconds
    std::string kind;
    std::string value;
    std::string detail;
};

class EventLog {
public:
    void set_clock(const class Clock* clock) { clock_ = clock; }
    // Also write every event to this file as a JSON line, the moment it is recorded, so a
    // crashed run's file holds everything up to the crash. False with `error` when the file
    // cannot be opened or another run is writing it.
    bool write_to(const std::string& path, std::string& error);
    // False with `error` when any line could not be written (a full disk); the file then holds
    // the whole lines before it. True when there is no file.
    bool finish_file(std::string& error);

    // Whether events stay in memory for events() and count(). A log keeps them until told
    // otherwise; a game run keeps them only for a reader that asks (a scenario's `expect
    // event`, the built-in player), so a long session does not grow with every tap.
    void keep_events(bool keep) {
        keep_ = keep;
        if (!keep) events_.clear();
    }
    bool keeps_events() const { return keep_; }
    // Sees every event as it is recorded, kept or not (the browser's console and store sync).
    void set_watcher(std::function<void(const Event&)> watcher) { watcher_ = std::move(watcher); }

    void record(std::string kind, std::string value = {}, std::string detail = {});
    const std::vector<Event>& events() const { return events_; }
    int count(const std::string& kind, const std::string& value = {}) const;
    void clear() { events_.clear(); }

private:
    const Clock* clock_ = nullptr;
    bool keep_ = true;
    std::vector<Event> events_;
    std::function<void(const Event&)> watcher_;
    std::unique_ptr<JournalFile> file_;
};

}  // namespace rt
