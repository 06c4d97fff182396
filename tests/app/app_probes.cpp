/*
 * Small scripts that let a scene drive the engine: one switches scene when it starts, one counts
 * its updates down to a quit, and one only holds a static level.
 */
#include "tests/app/app_probes.h"

#include "runtime/engine.h"

namespace rt_test {

RT_REGISTER(SceneSwitchProbe) {
    c.field("to", &SceneSwitchProbe::to);
}
void SceneSwitchProbe::start() {
    engine().load_scene(to);
}

RT_REGISTER(QuitProbe) {
    c.field("frames", &QuitProbe::frames);
}
void QuitProbe::update() {
    // Counts down before comparing: 3 quits on the third update, 1 or less on the first.
    if (--frames <= 0) engine().services().quit();
}

int LevelMenuProbe::level = -1;
RT_REGISTER(LevelMenuProbe) {
    c.static_field("level", &LevelMenuProbe::level);
}

}  // namespace rt_test
