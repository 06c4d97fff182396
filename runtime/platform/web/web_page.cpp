/*
 * Passes questions and news to the page through optional members of Module: a missing flag reads
 * as false, and a missing callback is skipped, so a page may define just the ones it needs.
 */
#include "runtime/platform/web/web_page.h"

#include <emscripten.h>

namespace rt::web {

bool page_wants_event_log() {
    return EM_ASM_INT({ return Module.tidyLogEvents ? 1 : 0; }) != 0;
}

void tell_page_first_frame() {
    EM_ASM({
        if (Module.tidyFirstFrame) Module.tidyFirstFrame();
    });
}

bool page_has_later_files() {
    return EM_ASM_INT({ return Module.tidyRoomsIn ? 1 : 0; }) != 0;
}

void tell_page_waiting(bool waiting) {
    // $0 is the argument after the block, passed as a number.
    EM_ASM(
        {
            if (Module.tidyWaiting) Module.tidyWaiting($0 != 0);
        },
        waiting ? 1 : 0);
}

void tell_page_ended(int exit_code) {
    EM_ASM(
        {
            if (Module.tidyEnded) Module.tidyEnded($0);
        },
        exit_code);
}

}  // namespace rt::web
