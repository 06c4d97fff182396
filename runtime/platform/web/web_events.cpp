/*
 * Notes each "store" event as it is recorded and, once the frame is over, starts a single copy of
 * the files to the browser, however many writes the frame made.
 */
#include "runtime/platform/web/web_events.h"

#include <iostream>

#include <emscripten.h>

#include "runtime/services/event_log.h"

namespace rt::web {

void EventWatch::watch(EventLog& log) {
    // The log's callback holds this object's address, so the object must not move either.
    log.set_watcher([this](const Event& e) { seen(e); });
}

void EventWatch::seen(const Event& e) {
    stored_ = stored_ || e.kind == "store";
    if (to_console_)
        std::cout << "tidyup event: " << e.frame << ' ' << e.kind << ' ' << e.value
                  << (e.detail.empty() ? "" : " ") << e.detail << '\n';
}

void EventWatch::after_frame() {
    if (!stored_) return;
    stored_ = false;
    save_files_to_browser();
}

void save_files_to_browser() {
    // Module.tidyUnsaved counts the copies under way, so a test can wait until it is written.
    EM_ASM({
        Module.tidyUnsaved = (Module.tidyUnsaved || 0) + 1;
        FS.syncfs(
            false, function(err) {
                // Runs after syncfs finishes, on failure too, so the count comes back down either
                // way.
                Module.tidyUnsaved -= 1;
                if (err)
                    console.warn("tidyup: the settings could not be saved in this browser", err);
            });
    });
}

}  // namespace rt::web
