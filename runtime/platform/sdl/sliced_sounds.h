#pragma once
// Sounds made a slice at a time between frames, where there is no thread to make them on (the
// browser): a long one (the music, 40 s) takes many frames' turns, a little each, rather than
// standing one frame still for seconds on a slow phone. Each is rendered, then turned into the
// mixer's 16-bit samples, in slices; its samples are those of a whole render. The one asked for
// last is made first: a cue the child just asked for goes before the music.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/media/synth/renderer.h"
#include "runtime/platform/sdl/channel_mixer.h"

namespace rt {

class SlicedSounds {
public:
    // Each sound once made, or nullptr with an error naming the file and the place.
    using Made = std::function<void(const std::string& clip, SharedSound sound,
                                    const std::string& error)>;

    explicit SlicedSounds(std::string sounds_dir);

    // Starts making the clip ahead of the others; one being made already moves to the front.
    void ask(const std::string& clip);
    bool empty() const { return making_.empty(); }
    // Makes sounds until `seconds` have gone by (at least one slice, so 0 makes one), handing
    // each one finished to `made`.
    void work(double seconds, const Made& made);

    // The work of one slice: about a millisecond of a phone's time, well under one at full speed.
    static constexpr size_t kSliceWork = 8192;

private:
    struct Making {
        std::string clip;
        std::unique_ptr<synth::SlicedRender> render;  // null when the recipe is broken
        std::string error;
        synth::Sound sound;  // the render, once done
        std::vector<int16_t> pcm;  // grows to the sound's size
    };

    // One slice of its making; true once it is made (or found broken).
    static bool step(Making& m);

    const std::string sounds_dir_;
    std::deque<Making> making_;  // the front is made first
};

}  // namespace rt
