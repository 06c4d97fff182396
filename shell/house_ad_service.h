#pragma once
// Our own advertising service: it shows a full-screen card of our studio ("adcard") over the game,
// with a close button ("adclose") that works at once. The game is paused while the card shows.
// The card is read from its file between frames, as scene loads are: `show` asks for it from
// inside a frame's callbacks, and it is there (and the game paused) once that frame has ended.
#include <functional>
#include <memory>
#include <string>

#include "runtime/scene/game_object.h"
#include "runtime/services/ads.h"

namespace rt {
class Engine;
}

namespace game {

class HouseAdService : public rt::AdService {
public:
    // Builds the card's objects in the running scene and returns its root.
    using CardBuilder = std::function<rt::GameObject*(rt::Engine&)>;
    HouseAdService(rt::Engine& engine, CardBuilder build_card);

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
    std::string consent_;
};

}  // namespace game
