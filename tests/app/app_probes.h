#pragma once
// Scripts used only by the app tests.
#include "runtime/script/script.h"

namespace rt_test {

// Asks for scene `to` on its first frame.
class SceneSwitchProbe : public rt::Script {
    RT_COMPONENT(SceneSwitchProbe)
public:
    int to = 0;
    void start() override;
};

// Asks the game to quit after `frames` updates.
class QuitProbe : public rt::Script {
    RT_COMPONENT(QuitProbe)
public:
    int frames = 1;
    void update() override;
};

// Stands in for the menu: its class-wide "level" is what --level writes.
class LevelMenuProbe : public rt::Script {
    RT_COMPONENT(LevelMenuProbe)
public:
    static int level;
};

}  // namespace rt_test
