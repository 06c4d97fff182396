/*
 * Stands in for a display: it reports a fixed screen size at every poll, counts frames instead of
 * drawing them, and never ends the run itself.
 */
#include "runtime/platform/headless/headless_platform.h"

#include <iostream>

#include "runtime/input/input.h"

namespace rt {

bool HeadlessPlatform::poll(Input& input) {
    input.set_screen_size(screen_);
    return true;
}

void HeadlessPlatform::render(Engine&) {
    ++frames_rendered_;
}

bool HeadlessPlatform::save_screenshot(Engine&, const std::string& path) {
    std::cerr << "tidyup: " << path << ": screenshots need the SDL platform; none was written\n";
    return false;
}

}  // namespace rt
