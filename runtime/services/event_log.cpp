/*
 * Stamps each event with the clock's frame and game time, or zeros without a clock, then passes it
 * to the journal file, the watcher and the list in memory, whichever are in use.
 */
#include "runtime/services/event_log.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "runtime/time/clock.h"

namespace rt {

bool EventLog::write_to(const std::string& path, std::string& error) {
    auto f = std::make_unique<JournalFile>();
    // A failed open leaves the current file in place.
    if (!f->open(path, error)) return false;
    file_ = std::move(f);
    return true;
}

bool EventLog::finish_file(std::string& error) {
    if (!file_) return true;
    const bool ok = file_->finish(error);
    file_.reset();
    return ok;
}

void EventLog::record(std::string kind, std::string value, std::string detail) {
    Event e{clock_ ? clock_->frame() : 0, clock_ ? clock_->game_seconds() : 0, std::move(kind),
            std::move(value), std::move(detail)};
    if (file_) {
        nlohmann::json j{
            {"frame", e.frame}, {"time", e.time}, {"kind", e.kind}, {"value", e.value}};
        if (!e.detail.empty()) j["detail"] = e.detail;
        // Invalid UTF-8 is replaced, since dump() would otherwise throw on it.
        file_->append(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
    }
    if (watcher_) watcher_(e);
    // Comes last because it moves the event away.
    if (keep_) events_.push_back(std::move(e));
}

int EventLog::count(const std::string& kind, const std::string& value) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const Event& e) {
        // An empty `value` matches every event of the kind.
        return e.kind == kind && (value.empty() || e.value == value);
    }));
}

}  // namespace rt
