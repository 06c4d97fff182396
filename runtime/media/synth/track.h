#pragma once
// A track: one instrument playing a pattern of steps, so a long tune stays short to write.
//   "pattern": "C5 E5 G5 - | A4+C5+E5 - . ."
// Each token is one step: a note name, a chord of names joined by "+", "-" to hold the note
// before one step longer, or "." for a rest. "|" marks a bar for the reader and takes no time.
#include <vector>

#include "runtime/media/synth/recipe.h"
#include "runtime/media/synth/recipe_fields.h"

namespace rt::synth::detail {

// The track keys besides the voice keys.
inline constexpr std::array<std::string_view, 5> kTrackKeys = {"instrument", "pattern", "step",
                                                               "start", "repeat"};

// Appends the notes of the track described by `fields` to `out`.
void expand_track(const Fields& fields, const Voice& voice, double seconds_per_beat,
                  std::vector<Note>& out);

}  // namespace rt::synth::detail
