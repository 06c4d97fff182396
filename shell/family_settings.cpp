/*
 * Keeps the parents' choices in the store and carries the music and sound choices over to the
 * audio groups and the running tune. The getters read the store afresh at each call, so no second
 * copy can drift from it. The music and sound setters write the store first and the audio after;
 * the play limit is only stored.
 */
#include "shell/family_settings.h"

#include <algorithm>
#include <iterator>

#include "runtime/engine.h"
#include "runtime/media/audio_source.h"
#include "shell/bg_sound_controller.h"

namespace game {

namespace {
constexpr const char* kMusicGroup = "music";
constexpr const char* kSoundsGroup = "sounds";

// Null when there is no keeper or it has no audio source; callers then leave the tune alone.
rt::AudioSource* running_music() {
    BgSoundController* keeper = BgSoundController::Instance();
    return keeper ? keeper->object().get<rt::AudioSource>() : nullptr;
}
}  // namespace

bool music_on(rt::Engine& engine) {
    return engine.services().store().get(kMusicOffKey) != 1;
}

bool sounds_on(rt::Engine& engine) {
    return engine.services().store().get(kSoundsOffKey) != 1;
}

// A stored 15 is not among the choices, so it reads as 0, no limit.
int play_limit_minutes(rt::Engine& engine) {
    const int minutes = engine.services().store().get(kPlayLimitKey);
    const bool known = std::find(std::begin(kPlayLimitChoices), std::end(kPlayLimitChoices),
                                 minutes) != std::end(kPlayLimitChoices);
    return known ? minutes : 0;
}

void set_music_on(rt::Engine& engine, bool on) {
    rt::Services& s = engine.services();
    s.store_int(engine.events(), kMusicOffKey, on ? 0 : 1);
    s.set_audio_on(kMusicGroup, on);
    rt::AudioSource* music = running_music();
    if (!music) return;
    if (!on)
        music->stop();
    else if (!music->is_playing())
        music->play_fading_in(1.0f);
}

void set_sounds_on(rt::Engine& engine, bool on) {
    engine.services().store_int(engine.events(), kSoundsOffKey, on ? 0 : 1);
    engine.services().set_audio_on(kSoundsGroup, on);
}

void set_play_limit_minutes(rt::Engine& engine, int minutes) {
    engine.services().store_int(engine.events(), kPlayLimitKey, minutes);
}

// Writes nothing to the store, so the parents' choice survives the rest: music switched off stays
// silent when resting ends.
void rest_game_music(rt::Engine& engine, bool resting) {
    rt::AudioSource* music = running_music();
    if (!music) return;
    if (resting)
        music->stop();
    else if (music_on(engine) && !music->is_playing())
        music->play_fading_in(1.0f);
}

void apply_family_settings(rt::Engine& engine) {
    engine.services().set_audio_on(kMusicGroup, music_on(engine));
    engine.services().set_audio_on(kSoundsGroup, sounds_on(engine));
}

}  // namespace game
