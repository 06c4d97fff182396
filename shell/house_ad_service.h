#pragma once
// Our own advertising service: it shows a full-screen card of our studio ("adcard") over the game,
// with a close button ("adclose") that works at once. The game is paused while the card shows.
// The card is read from its file between frames, as scene loads are: `show` asks for it from
// inside a frame's callbacks, and it is there (and the game paused) once that frame has ended.
// It waits `show_delay` game seconds first, so that the celebration the level host starts before
// asking is seen; a scene that goes meanwhile takes the request with it. Whether a request is
// served at all is the pacing's (shell/card_pacing.h); one it turns down is logged as
// "advert card-skip".
#include <functional>
#include <memory>
#include <string>

#include "runtime/scene/game_object.h"
#include "runtime/script/script.h"
#include "runtime/services/ads.h"
#include "shell/card_pacing.h"

namespace rt {
class Engine;
}

namespace game {

class HouseAdService : public rt::AdService {
public:
    // Builds the card's objects in the running scene and returns its root.
    using CardBuilder = std::function<rt::GameObject*(rt::Engine&)>;
    HouseAdService(rt::Engine& engine, CardBuilder build_card);

    // The level host asks half a second into the celebration. Its tune lasts at most 2 s, its
    // burst 1.8 s and the Next arrow lands after 1 s: the card comes 3 s in, once all of them
    // are over, never on top of them.
    static constexpr float kCelebrationWait = 2.5f;
    void set_show_delay(float game_seconds) { show_delay_ = game_seconds; }
    void set_pacing(CardPacing pacing) { pacing_ = pacing; }

    bool supported() const override { return true; }
    void initialize(const std::string& game_id, bool test_mode) override;
    bool initialized() const override { return initialized_; }
    bool ready() const override { return initialized_ && !showing() && !opening_; }
    void show() override;
    void set_metadata(const std::string& category, const std::string& key,
                      const std::string& value) override;
    bool showing() const override { return static_cast<bool>(card_); }

    // Takes the card away and lets the game go on where it was.
    void close();
    const std::string& consent() const { return consent_; }

    // The wait is over (true) or its scene went away (false).
    void waited(bool still_there);

private:
    void open_card();

    rt::Engine& engine_;
    CardBuilder build_card_;
    bool initialized_ = false;
    rt::ObjectHandle card_;
    bool opening_ = false;  // asked for, built at the end of the frame
    // Lets the work asked for between frames tell that this service is gone meanwhile.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    float paused_scale_ = 1;
    float show_delay_ = kCelebrationWait;
    CardPacing pacing_;
    std::string consent_;
};

// The wait before the card, on an object of the scene that asked for it.
class CardWait : public rt::Script {
    RT_COMPONENT(CardWait)
public:
    HouseAdService* service = nullptr;
    std::weak_ptr<int> alive;  // the service's
    void due();
    void on_stop() override;

private:
    bool fired_ = false;
};

}  // namespace game
