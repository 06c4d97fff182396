/*
 * Polls the object's tween count each frame and turns it into one looping sound, with playing_
 * marking whether a fade-in has been started and not yet ended.
 */
#include "interaction/flow_sound.h"

#include "runtime/engine.h"
#include "runtime/media/audio_source.h"

namespace game {

RT_REGISTER(FlowSound) {
    c.field("fadeIn", &FlowSound::fadeIn);
    c.field("fadeOut", &FlowSound::fadeOut);
    c.field("settle", &FlowSound::settle);
}

void FlowSound::update() {
    auto* audio = object().get<rt::AudioSource>();
    if (!audio) return;
    rt::Engine& e = engine();
    const double now = e.clock().game_seconds();
    const bool moving = e.tweens().count(object()) > 0;
    if (moving) {
        still_since_ = -1;
        if (!playing_) {
            playing_ = true;
            audio->loop = true;
            audio->play_fading_in(fadeIn);
        }
        return;
    }
    if (!playing_) return;
    // The first still frame starts the wait and any movement resets it: with settle 0.3, water
    // still from 1.0 fades at 1.3. The tiny addition absorbs rounding at that boundary.
    if (still_since_ < 0) still_since_ = now;
    if (now - still_since_ + 1e-9 < settle) return;
    playing_ = false;
    audio->fade_out(fadeOut);
}

// Without this a looping clip would outlast the script that ends it.
void FlowSound::on_stop() {
    if (!playing_) return;
    if (auto* audio = object().get<rt::AudioSource>()) audio->fade_out(fadeOut);
    playing_ = false;
}

}  // namespace game
