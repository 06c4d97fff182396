// game.json on any bytes.
#include <cstdint>
#include <string>

#include "runtime/content/content_error.h"
#include "runtime/content/game_settings.h"
#include "runtime/content/json_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        // A ContentError from either step is an accepted refusal; any other exception escapes and
        // ends the run as a crash.
        rt::game_settings_from_json(rt::parse_json_text(text, "game.json"), "game.json",
                                    "/games/tidy/assets");
    } catch (const rt::ContentError& e) {
        // Even a refusal traps when its message is longer than 2000 characters.
        if (std::string(e.what()).size() > 2000) __builtin_trap();
    }
    return 0;
}
