#pragma once
// Where audio sources send their sounds. The SDL backend is one; headless runs use the silent one.
#include <string>

namespace rt {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a clip (a sound name under assets/sounds/); returns a voice id, 0 when nothing plays.
    virtual int play(const std::string& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual bool playing(int voice) const = 0;
    // The same, rising from silence over `seconds`; and an end that sinks to silence. A backend
    // without fades starts and stops at once.
    virtual int play_fading_in(const std::string& clip, float volume, bool loop, float seconds) {
        (void)seconds;
        return play(clip, volume, loop);
    }
    virtual void fade_out(int voice, float seconds) {
        (void)seconds;
        stop(voice);
    }
    // The game is put away (true) or back (false): sounds hold where they are and the music
    // sinks to silence, then all goes on from there, the music rising again. Saying the same
    // twice changes nothing.
    virtual void set_away(bool away) { (void)away; }
    // Called between frames, once the last one is drawn: a backend may do work here that it
    // kept from the frames before.
    virtual void between_frames() {}
    // The game is closing: a backend may start letting go of its device now, in the background,
    // so the rest closes down meanwhile. Nothing plays after it.
    virtual void close_soon() {}
};

// Plays nothing; every voice has ended at once.
class SilentAudio : public AudioBackend {
public:
    int play(const std::string&, float, bool) override { return 0; }
    void stop(int) override {}
    bool playing(int) const override { return false; }
};

}  // namespace rt
