/*
 * Takes a card request through the pacing, a wait in game time and the end of the frame, then
 * builds the card and stops the clock. opening_ stays set from the accepted request until the
 * build, so ready turns down a second one meanwhile. Delayed work checks alive_ before it touches
 * the service.
 */
#include "shell/house_ad_service.h"

#include "runtime/engine.h"

namespace game {

HouseAdService::HouseAdService(rt::Engine& engine, CardBuilder build_card)
    : engine_(engine), build_card_(std::move(build_card)) {}

void HouseAdService::initialize(const std::string&, bool) {
    initialized_ = true;
}

void HouseAdService::set_metadata(const std::string& category, const std::string& key,
                                  const std::string& value) {
    consent_ = category + "." + key + "=" + value;
}

void HouseAdService::show() {
    if (!ready() || !build_card_) return;
    // Asked only once the service is ready, so a request dropped above does not count as a room
    // played.
    if (!pacing_.offer(engine_.clock().game_seconds())) {
        engine_.events().record("advert", "card-skip");
        return;
    }
    opening_ = true;
    if (show_delay_ <= 0) return waited(true);
    // The wait lives in the scene, so a scene that goes (Next, Home) takes it along.
    rt::GameObject* timer = engine_.scene().create("adwait");
    auto* wait = timer->add<CardWait>();
    wait->service = this;
    wait->alive = alive_;
    wait->invoke("due", show_delay_);
}

void HouseAdService::waited(bool still_there) {
    if (!still_there) {
        opening_ = false;
        return;
    }
    engine_.between_frames([alive = std::weak_ptr<int>(alive_), this](rt::Engine&) {
        if (!alive.expired()) open_card();
    });
}

RT_REGISTER(CardWait) {
    c.method("due", &CardWait::due);
}

void CardWait::due() {
    if (fired_) return;
    fired_ = true;
    if (!alive.expired()) service->waited(true);
    destroy(&object());
}

void CardWait::on_stop() {
    // A wait cut short must report back, or opening_ would stay set and ready would refuse every
    // later card.
    if (!fired_ && !alive.expired()) service->waited(false);
    fired_ = true;
}

void HouseAdService::open_card() {
    // Cleared before the build: if no card comes back, the next request can still be served and no
    // gap has started.
    opening_ = false;
    rt::GameObject* card = build_card_(engine_);
    if (!card) return;
    card_ = rt::ObjectHandle(card);
    // Kept rather than assumed to be 1, so a game running at 0.5 resumes at 0.5.
    paused_scale_ = engine_.clock().time_scale();
    engine_.clock().set_time_scale(0);
    pacing_.shown(engine_.clock().game_seconds());
    engine_.events().record("advert", "card-open");
}

void HouseAdService::close() {
    if (!card_) return;
    engine_.scene().destroy(card_.get());
    card_.reset();
    engine_.clock().set_time_scale(paused_scale_);
    engine_.events().record("advert", "card-close");
}

}  // namespace game
