/*
 * Gives the automation tests small scripts that read the Input directly each frame and leave their
 * results in static members. InputLog and Follower record what they see; FakeButton turns a press
 * or release into changes of flags, visibility or scene. FakeConsent and AutoplayTestRoom then
 * react to the flags that a button set. The statics outlive scenes and engines, so a test that
 * depends on them has to start from known values.
 */
#include "tests/automation/test_scripts.h"

#include "runtime/automation/aim.h"
#include "runtime/automation/autoplay_strategy.h"
#include "runtime/engine.h"
#include "runtime/scene/camera.h"

namespace rt::automation::testing {

Handle<Probe> Probe::instance;
int TestGlobals::level = 4;
bool TestGlobals::endlevel = false;
std::vector<InputFrame> InputLog::frames;
std::vector<Vec3> Follower::path;
std::vector<std::string> FakeButton::taps;
bool FakeButton::accepted = false;
bool AutoplayTestRoom::goal_tapped = false;

// The strings are the names selectors use: Probe.counter is found through "counter" here. A field
// left out of this list cannot be read by name.
RT_REGISTER(Probe) {
    c.field("counter", &Probe::counter);
    c.field("frames", &Probe::frames);
    c.field("done", &Probe::done);
    c.field("label", &Probe::label);
    c.field("target", &Probe::target);
    c.field("items", &Probe::items);
    c.static_field("instance", &Probe::instance);
}

// TestGlobals is no script and has no instance, so only static fields are registered and
// TestGlobals.level can be read without any object.
RT_REGISTER_GLOBAL(TestGlobals) {
    c.static_field("level", &TestGlobals::level);
    c.static_field("endlevel", &TestGlobals::endlevel);
}

RT_REGISTER(InputLog) {}
RT_REGISTER(Follower) {}
RT_REGISTER(FakeButton) {
    c.field("load", &FakeButton::load);
    c.field("level", &FakeButton::level);
}
RT_REGISTER(FakeConsent) {}
RT_REGISTER(AutoplayTestRoom) {
    c.field("hits", &AutoplayTestRoom::hits);
}

namespace {
// Without a main camera the pointer counts as being at the world origin.
Vec3 pointer_world(Engine& e) {
    Camera* cam = e.main_camera();
    return cam ? cam->screen_to_world(e.input().pointer_position(), e.input().screen_size())
               : Vec3{};
}

// Measures in the XY plane from the aim point, ignoring depth, and the edge counts as near. A
// pointer off by 0.3 and 0.4 is 0.5 away: inside a radius of 0.6, outside 0.3.
bool near_pointer(const GameObject& o, float radius) {
    const Vec3 d = pointer_world(o.engine()) - aim_point(o);
    return std::hypot(d.x, d.y) <= radius;
}
}  // namespace

bool pressed_near(const GameObject& o, float radius) {
    return o.engine().input().pointer_went_down() && near_pointer(o, radius);
}

bool released_near(const GameObject& o, float radius) {
    return o.engine().input().pointer_went_up() && near_pointer(o, radius);
}

void InputLog::update() {
    const Input& in = engine().input();
    frames.push_back({in.pointer_held(), in.pointer_went_down(), in.pointer_went_up(),
                      in.key_went_down(kKeyEscape), in.pointer_position()});
}

// The offset keeps the object from jumping to the pointer: with the object at x 2 and a press at
// 2.2 it is -0.2, so moving the pointer to 3 puts the object at 2.8. Depth stays unchanged.
void Follower::update() {
    Engine& e = engine();
    if (pressed_near(object(), 0.3f)) {
        held_ = true;
        offset_ = object().position() - pointer_world(e);
    }
    // Comes after the press check, so a press that is no longer held in the same frame moves
    // nothing and adds nothing to the path.
    if (!e.input().pointer_held()) held_ = false;
    if (!held_) return;
    Vec3 p = pointer_world(e) + offset_;
    object().set_position({p.x, p.y, object().position().z});
    path.push_back(aim_point(contact_part(object())));
}

// With on_release, a release near the button sets a time 0.2 game seconds ahead and a later update
// acts: released at 1.0, it acts in the first update at 1.2 or after. While it waits, further
// releases are ignored. A negative act_at_ means nothing is waiting.
void FakeButton::update() {
    constexpr double kAnimationSeconds = 0.2;
    const double now = engine().clock().game_seconds();
    if (!on_release) {
        if (pressed_near(object(), 0.6f)) act();
    } else if (act_at_ >= 0 && now >= act_at_) {
        // Cleared first, or the button would act again in every later update.
        act_at_ = -1;
        act();
    } else if (act_at_ < 0 && released_near(object(), 0.6f)) {
        act_at_ = now + kAnimationSeconds;
    }
}

// Unset options do nothing: load uses -1 for that because 0 is a real scene, while level uses 0.
// The load is asked for last, after the flags that scripts in the next scene may read.
void FakeButton::act() {
    taps.push_back(object().name());
    if (accept) accepted = true;
    if (endlevel) TestGlobals::endlevel = true;
    if (level > 0) TestGlobals::level = level;
    if (GameObject* o = show.get()) o->set_active(true);
    if (hide) object().set_active(false);
    if (object().name() == "goal") AutoplayTestRoom::goal_tapped = true;
    if (load >= 0) engine().load_scene(load);
}

// The flag is read on waking only, so an acceptance given while this scene is open counts the next
// time a FakeConsent wakes.
void FakeConsent::awake() {
    if (FakeButton::accepted) engine().load_scene(1);
}

void AutoplayTestRoom::update() {
    // shown_ lets this run once per room, so an object hidden later is not shown again.
    // goal_tapped is static, so a new room reacts at once if it is still set.
    if (!goal_tapped || shown_) return;
    shown_ = true;
    for (const char* name : {"next", "adclose"})
        if (GameObject* o = object().scene().find_any(name)) o->set_active(true);
}

namespace {
// Taps the goal when it shows: the way a room's strategy reads the scene.
class TestRoomPlayer : public AutoplayStrategy {
public:
    void think(AutoplayContext& ctx) override {
        GameObject* goal = ctx.engine.scene().find("goal");
        if (goal && ctx.engine.clock().game_seconds() >= next_)
            ctx.actions.push(tap(Aim::at(goal)));
        next_ = ctx.engine.clock().game_seconds() + 0.5;
    }
    std::string waiting_for() const override { return "\"goal\""; }

private:
    double next_ = 0;
};

// Initialising this constant is what registers the strategy, under the script's class name; its
// value is not used. The lambda makes a new player on each call, so next_ starts at 0 again.
[[maybe_unused]] const bool registered = register_autoplay_strategy(
    "AutoplayTestRoom", [] { return std::make_unique<TestRoomPlayer>(); });
}  // namespace

}  // namespace rt::automation::testing
