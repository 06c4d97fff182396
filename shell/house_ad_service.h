#pragma once
// Our own advertising service: it shows a full-screen card of our studio ("adcard") over the game,
// with a close button ("adclose") that works at once. The game is paused while the card shows.
#include <functional>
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
    bool ready() const override { return initialized_ && !showing(); }
    void show() override;
    void set_metadata(const std::string& category, const std::string& key,
                      const std::string& value) override;
    bool showing() const override { return static_cast<bool>(card_); }

    // Takes the card away and lets the game go on where it was.
    void close();
    const std::string& consent() const { return consent_; }

private:
    rt::Engine& engine_;
    CardBuilder build_card_;
    bool initialized_ = false;
    rt::ObjectHandle card_;
    float paused_scale_ = 1;
    std::string consent_;
};

}  // namespace game
