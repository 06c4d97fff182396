/*
 * Turns a note name into a frequency by way of its MIDI number, refusing text that does not fit
 * the pattern exactly.
 */
#include "runtime/media/synth/pitch.h"

#include <cmath>

namespace rt::synth {

std::optional<double> note_frequency(std::string_view name) {
    // Semitones above C of each letter A..G.
    static constexpr int kLetter[] = {9, 11, 0, 2, 4, 5, 7};
    if (name.size() < 2 || name.size() > 3) return std::nullopt;
    char letter = name[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kLetter[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one digit must remain. The length test comes first, so "C#" is refused before
    // reading past its end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
    int octave = name[i] - '0';
    // A4 gives 12 * 5 + 9 = 69, the reference for 440 Hz; Bb3 gives 48 + 10 = 58.
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace rt::synth
