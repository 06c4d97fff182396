#include "shell/controller.h"

#include "interaction/room.h"
#include "runtime/engine.h"
#include "runtime/media/audio_source.h"
#include "runtime/media/particle_system.h"
#include "shell/all_clean.h"
#include "shell/finished_rooms.h"
#include "shell/game_manager.h"
#include "shell/my_ads.h"
#include "shell/play_time.h"
#include "shell/scenes.h"
#include "shell/ui.h"

namespace game {

rt::Handle<Controller> Controller::instance;

RT_REGISTER(Controller) {
    c.static_field("instance", &Controller::instance);
    c.field("AllLevels", &Controller::AllLevels);
    c.field("level_root", &Controller::level_root);
    c.method("nextbtn", &Controller::nextbtn);
    c.method("adddshow", &Controller::adddshow);
    c.method("next", &Controller::next);
}

void Controller::awake() {
    instance = rt::Handle<Controller>(this);
}

void Controller::start() {
    // A number outside the list shows no level at all.
    rt::GameObject* root = UI::level >= 0 && UI::level < static_cast<int>(AllLevels.size())
                               ? AllLevels[UI::level].get()
                               : nullptr;
    if (root) root->set_active(true);
    level_root = rt::ObjectHandle(root);
    room_ = rt::Handle<Room>(root ? Room::of(*root) : nullptr);
    // The one place the room flags change: whatever ran before, only this room's flag is set.
    GameManager::Instance().enter_room(room_ ? room_->flag() : nullptr);
}

void Controller::nextbtn() {
    rt::Engine& e = engine();
    e.events().record("call", "nextbtn");  // a direct call, logged like a named one
    invoke("adddshow", 0.5f);
    const int n = e.services().random().range(1, 3);
    if (rt::GameObject* cheer = find("tasksound" + std::to_string(n)))
        if (auto* audio = cheer->get<rt::AudioSource>()) audio->play();
    if (rt::GameObject* burst = find("taskparticles"))
        if (auto* particles = burst->get<rt::ParticleSystem>()) particles->play();
    if (rt::GameObject* next_button = find("next")) {
        // It waits above the screen's middle; over a room that is drawn there it drops in
        // straight above the room's own landing place instead.
        float landing_y = kNextLandingY;
        if (const rt::GameObject* landing = find("nextlanding")) {
            const rt::Vec3 at = landing->position();
            const rt::Vec3 from = next_button->position();
            if (e.tweens().count(*next_button, rt::TweenKind::Move) == 0)
                next_button->set_position({at.x, from.y, from.z});
            landing_y = at.y;
        }
        e.tweens().move_to(*next_button,
                           {.y = landing_y, .time = 1, .ease = rt::Ease::easeOutBounce});
    }
    GameManager::Instance().endlevel = true;
    const std::set<int> before = finished_rooms();
    remember_finished_room(e.services(), e.events(), UI::level);
    if (AllClean::completes(before, finished_rooms(), level_count())) finale_due_ = true;
}

int Controller::level_count() const {
    return static_cast<int>(AllLevels.size()) - 1;
}

void Controller::adddshow() {
    MyAds::ShowTovixAd(engine());
}

void Controller::next() {
    // The last star: the whole house first, which then goes on to the selection itself (and the
    // selection to the break, if the play time is up).
    if (finale_due_)
        if (rt::GameObject* holder = find("allclean"))
            if (auto* finale = holder->get<AllClean>()) {
                if (!finale->showing()) finale->show(level_count());
                return;
            }
    // The room is finished and celebrated: if the play time is up, the break comes now.
    engine().load_scene(begin_break_if_due(engine()) ? kBreakScene : kConsentScene);
}

}  // namespace game
