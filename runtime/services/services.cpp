/*
 * Starts with a memory-only store, no adverts and a link opener that only remembers, and records
 * each link or stored value before passing it on.
 */
#include "runtime/services/services.h"

#include "runtime/services/event_log.h"

namespace rt {

Services::Services()
    : store_(std::make_unique<Store>()),
      ads_(std::make_unique<NullAdService>()),
      links_(std::make_unique<RecordingLinkOpener>()) {}

Services::~Services() = default;

void Services::open_link(EventLog& log, const std::string& url) {
    log.record("link", url);
    links_->open(url);
}

void Services::store_int(EventLog& log, const std::string& key, int value) {
    log.record("store", key, std::to_string(value));
    store_->set(key, value);
}

}  // namespace rt
