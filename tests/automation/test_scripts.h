#pragma once
// Scripts that only the automation tests attach: a field holder, an input recorder, a stand-in
// for a drag controller and a stand-in for a button (pointer events reach real scripts through
// picking; these look at the Input themselves, so the tests do not depend on it).
#include <string>
#include <vector>

#include "runtime/input/input.h"
#include "runtime/script/script.h"

namespace rt::automation::testing {

class Probe : public Script {
    RT_COMPONENT(Probe)
public:
    int counter = 3;
    int frames = 0;
    bool done = false;
    std::string label = "hello";
    ObjectHandle target;
    std::vector<ObjectHandle> items;
    static Handle<Probe> instance;

    void update() override { ++frames; }
};

struct TestGlobals {
    static int level;
    static bool endlevel;
};

struct InputFrame {
    bool held, went_down, went_up, escape;
    Vec2 at;
};

class InputLog : public Script {
    RT_COMPONENT(InputLog)
public:
    static std::vector<InputFrame> frames;
    void update() override;
};

// Moves its object with the pointer after a press near it, keeping the offset of the press.
class Follower : public Script {
    RT_COMPONENT(Follower)
public:
    static std::vector<Vec3> path;  // positions of the contact part while held
    void update() override;

private:
    bool held_ = false;
    Vec3 offset_;
};

// Does its job when the pointer goes down near it, or (`on_release`) a little while after it
// went up there, the way the game's tap buttons act after their press animation.
class FakeButton : public Script {
    RT_COMPONENT(FakeButton)
public:
    bool on_release = false;
    int load = -1;  // scene to load
    int level = 0;  // level chosen, also logged
    bool accept = false;
    bool endlevel = false;
    bool hide = false;  // hides its own object
    ObjectHandle show;  // object to activate
    static std::vector<std::string> taps;
    static bool accepted;
    void update() override;

private:
    void act();
    double act_at_ = -1;  // game seconds, while a release waits for its animation
};

// Scene 0 of the fake game: passes on to the menu once accepted.
class FakeConsent : public Script {
    RT_COMPONENT(FakeConsent)
public:
    void awake() override;
};

// The fake game's room: shows "next" (and "adclose", when there is one) once its "goal" was
// tapped.
class AutoplayTestRoom : public Script {
    RT_COMPONENT(AutoplayTestRoom)
public:
    int hits = 0;
    static bool goal_tapped;
    void update() override;

private:
    bool shown_ = false;
};

// Whether the pointer went down (or up) this frame within `radius` world units of the object.
bool pressed_near(const GameObject& o, float radius);
bool released_near(const GameObject& o, float radius);

}  // namespace rt::automation::testing
