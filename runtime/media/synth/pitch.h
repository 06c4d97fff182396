#pragma once
// Note names as musicians write them: a letter, an optional sharp or flat, an octave ("C5",
// "F#4", "Bb3"). A4 is 440 Hz; C4 is middle C.
#include <optional>
#include <string_view>

namespace rt::synth {

// The frequency in Hz, or nothing when the text is not a note name of octaves 0 to 9.
std::optional<double> note_frequency(std::string_view name);

}  // namespace rt::synth
