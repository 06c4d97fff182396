#pragma once
// The feedback for a successful touch: a random one of twelve sounds and, for the full cue, a
// random one of five particle bursts at the object.
namespace rt {
class Engine;
class GameObject;
}  // namespace rt

namespace game {

// Plays the audio source of "randomsound" + n, n from 1 to 12.
void random_sound(rt::Engine& engine);
// The sound, then every "randompar1".."randompar5" moved to where the object is on screen (its
// world x and y, z 0), then the particles of "randompar" + m, m from 1 to 5.
void random_cue(rt::Engine& engine, const rt::GameObject& at);
// A burst of the play scene's "successburst" where the object is on screen, for a success that
// has no cue of its own (a snapped item, a tapped creature). It draws no random numbers, so the
// game's draws stay as they were.
void success_burst(rt::Engine& engine, const rt::GameObject& at);
// The burst and the play scene's quiet "softcue", for a completed step that has no cue of its
// own; no random draw either.
void soft_success(rt::Engine& engine, const rt::GameObject& at);

}  // namespace game
