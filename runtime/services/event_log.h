#pragma once
// What happened in a run, in order: scene loads, named calls, sounds, particles, advert calls,
// links opened, store writes, quit. Scenarios check it; --events writes it as JSON lines.
#include <memory>
#include <string>
#include <vector>

#include "runtime/content/file_write.h"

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
    // Also append every event to this file as a JSON line; false when it cannot be opened.
    // The lines go to PATH.tmp until finish_file() puts the whole file in place.
    bool write_to(const std::string& path);
    // False with `error` when any line could not be written (a full disk); the file is then
    // not put in place. True when there is no file.
    bool finish_file(std::string& error);

    void record(std::string kind, std::string value = {}, std::string detail = {});
    const std::vector<Event>& events() const { return events_; }
    int count(const std::string& kind, const std::string& value = {}) const;
    void clear() { events_.clear(); }

private:
    const Clock* clock_ = nullptr;
    std::vector<Event> events_;
    std::unique_ptr<WholeFileWriter> file_;
};

}  // namespace rt
