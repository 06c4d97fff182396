#pragma once
// What the parents' corner sets, kept in the store so that it holds in every later run: music
// and sounds (each on its own), the play-time limit, the language. Absent entries mean the
// defaults (music and sounds on, no limit, the device's language); a value the game does not
// know reads as that default too.
#include <string>

namespace rt {
class Engine;
}

namespace game {

inline constexpr const char* kMusicOffKey = "music_off";
inline constexpr const char* kSoundsOffKey = "sounds_off";
inline constexpr const char* kPlayLimitKey = "play_limit";  // minutes, 0 for none
inline constexpr const char* kLanguageKey = "language";     // see languages.h; 0: the device's

inline constexpr int kPlayLimitChoices[] = {0, 10, 20, 30};

bool music_on(rt::Engine& engine);
bool sounds_on(rt::Engine& engine);
int play_limit_minutes(rt::Engine& engine);

// Each is stored and applied at once: switching the music off stops the tune playing now.
void set_music_on(rt::Engine& engine, bool on);
void set_sounds_on(rt::Engine& engine, bool on);
void set_play_limit_minutes(rt::Engine& engine, int minutes);

// The game's tune rests while the break's lullaby plays, and comes back (if it is on) after.
void rest_game_music(rt::Engine& engine, bool resting);

// At start-up, before the first scene: the audio switches from the store.
void apply_family_settings(rt::Engine& engine);

}  // namespace game
