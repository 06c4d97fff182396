/*
 * Turns a track's pattern text into notes in two stages: read_pattern parses the tokens into
 * steps, then expand_track walks the steps with a running clock and appends a note for each pitch.
 * Holds and rests take time without making notes of their own, and one list of steps serves all
 * the repeats.
 */
#include "runtime/media/synth/track.h"

#include <sstream>

#include "runtime/media/synth/pitch.h"

namespace rt::synth::detail {

namespace {

struct Step {
    std::vector<double> pitches;  // empty: a rest
    int length = 1;               // in steps, grown by each "-"
};

// A pattern line's tokens, in steps. `place` names the line in complaints.
void read_line(const std::string& line, const std::string& place, std::vector<Step>& steps) {
    std::istringstream in(line);
    std::string token;
    int index = 0;
    while (in >> token) {
        // Bars are counted too, so in "C5 | X" the bad token is number 3.
        ++index;
        if (token == "|") continue;
        auto complain = [&](const std::string& why) {
            throw RecipeError{place,
                              "token " + std::to_string(index) + " \"" + token + "\": " + why};
        };
        if (token == "-") {
            // steps spans all the pattern's lines, so a "-" that opens one line lengthens the last
            // step of the line before. Holding a rest lengthens the rest.
            if (steps.empty()) complain("there is no step before it to hold");
            ++steps.back().length;
            continue;
        }
        Step step;
        if (token != ".") {
            size_t from = 0;
            while (true) {
                size_t plus = token.find('+', from);
                // For the last name plus is npos, and substr stops at the token's end.
                std::string name = token.substr(from, plus - from);
                auto hz = note_frequency(name);
                if (!hz) complain("\"" + name + "\" is not a note name (like C5, F#4, Bb3)");
                step.pitches.push_back(*hz);
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        steps.push_back(std::move(step));
    }
}

std::vector<Step> read_pattern(const Fields& f) {
    const json* pattern = f.find("pattern");
    if (!pattern) f.fail("pattern", "missing");
    std::vector<Step> steps;
    if (pattern->is_string()) {
        read_line(pattern->get<std::string>(), f.place_of("pattern"), steps);
    } else if (pattern->is_array()) {
        for (size_t i = 0; i < pattern->size(); ++i) {
            std::string place = f.place_of("pattern") + "/" + std::to_string(i);
            if (!(*pattern)[i].is_string()) throw RecipeError{place, "expected a string"};
            read_line((*pattern)[i].get<std::string>(), place, steps);
        }
    } else {
        f.fail("pattern", "expected a string or a list of strings");
    }
    if (steps.empty()) f.fail("pattern", "the pattern has no steps");
    return steps;
}

}  // namespace

void expand_track(const Fields& f, const Voice& voice, double seconds_per_beat,
                  std::vector<Note>& out) {
    std::vector<Step> steps = read_pattern(f);
    double step = f.number("step", 1, 1.0 / 64, 64) * seconds_per_beat;
    double time = f.number("start", 0, 0, 10000) * seconds_per_beat;
    // A fraction is dropped: 2.9 plays the pattern twice.
    int repeat = static_cast<int>(f.number("repeat", 1, 1, 256));
    for (int r = 0; r < repeat; ++r) {
        // With steps of 0.25 s, "C5 G5 - A4+C5" puts C5 at 0, G5 at 0.25 for 0.5 s and both chord
        // notes at 0.75; the next repeat starts at 1.0.
        for (const Step& s : steps) {
            for (double hz : s.pitches) {
                Note note;
                note.voice = voice;
                note.frequency = hz;
                note.start = time;
                note.duration = s.length * step;
                // Counts on from the notes already in out, so seeds differ between tracks as well.
                note.seed = static_cast<uint32_t>(out.size() + 1);
                out.push_back(std::move(note));
            }
            time += s.length * step;
        }
        // Checked after each pass, so an overlong track stops before another is added. Rests at
        // the end count.
        if (time > kMaxSeconds)
            f.fail("repeat", "the track runs past " + std::to_string(int(kMaxSeconds)) + " s");
    }
}

}  // namespace rt::synth::detail
