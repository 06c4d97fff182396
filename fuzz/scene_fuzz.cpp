// The scene loader on any bytes: a ContentError is the only way it may say no.
#include <cstdint>

#include "fuzz/fuzz_dir.h"
#include "runtime/content/content_error.h"
#include "runtime/content/scene_loader.h"
#include "runtime/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string assets = fuzz::fresh_file("scene", "scenes/fuzz.json", data, size);
    rt::Engine engine;
    try {
        rt::load_scene_file(engine.scene(), {assets, {{"game.font", "font.ttf"}}},
                            "scenes/fuzz.json");
    } catch (const rt::ContentError& e) {
        // Every message stays short, whatever the file holds.
        if (std::string(e.what()).size() > 2000) __builtin_trap();
    }
    return 0;
}
