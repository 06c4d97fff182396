/*
 * Turns the JSON text of a recipe into a Recipe whose times are in seconds and whose tracks are
 * already expanded into plain notes. parse_recipe checks the size limits, parses, then hands the
 * root to read_recipe, which reads tempo and instruments first, since the tempo scales the times
 * and notes and tracks look the instruments up. Notes and tracks append to one list, and
 * check_size judges the total last. Failures on the way travel as exceptions and become one error
 * string in parse_recipe.
 */
#include "runtime/media/synth/recipe_parser.h"

#include <fstream>
#include <map>
#include <sstream>

#include "runtime/content/file_text.h"
#include "runtime/content/json_limits.h"
#include "runtime/media/synth/recipe_fields.h"
#include "runtime/media/synth/track.h"
#include "runtime/script/brief.h"

namespace rt::synth {

namespace {

using detail::Fields;
using detail::json;
using detail::RecipeError;

// Beyond this a recipe costs seconds to render: more notes than any tune of ours needs.
constexpr double kMaxNoteSeconds = 3000;

using Instruments = std::map<std::string, Voice, std::less<>>;

Instruments read_instruments(const Fields& top) {
    Instruments out;
    const json* list = top.find("instruments");
    if (!list) return out;
    Fields all(*list, top.place_of("instruments"));
    for (const auto& [name, value] : list->items()) {
        Fields f(value, all.place_of(name));
        f.allow(detail::kVoiceKeys);
        f.check_keys();
        // Each instrument starts from a plain Voice{}, so one cannot build on another.
        out[name] = detail::read_voice(f, Voice{});
    }
    return out;
}

// The instrument a note or track names (or the default voice), with its own fields laid over.
Voice voice_of(const Fields& f, const Instruments& instruments) {
    Voice base;
    if (f.has("instrument")) {
        std::string name = f.text("instrument");
        auto it = instruments.find(name);
        // The next line dereferences it, so fail must not return.
        if (it == instruments.end()) f.fail("instrument", "unknown instrument \"" + name + "\"");
        base = it->second;
    }
    return detail::read_voice(f, base);
}

// A missing key gives null, which callers take as an empty list.
const json* list_at(const Fields& top, std::string_view key) {
    const json* list = top.find(key);
    if (list && !list->is_array()) top.fail(key, "expected a list");
    return list;
}

void read_notes(const Fields& top, const Instruments& instruments, double spb, Recipe& r) {
    const json* list = list_at(top, "notes");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        Fields f((*list)[i], top.place_of("notes") + "/" + std::to_string(i));
        f.allow(detail::kVoiceKeys);
        f.allow({"instrument", "pitch", "glide", "start", "duration"});
        f.check_keys();
        Note note;
        note.voice = voice_of(f, instruments);
        note.frequency = f.pitch("pitch");
        if (f.has("glide")) note.glide_to = f.pitch("glide");
        note.start = f.number("start", 0, 0, 10000) * spb;
        if (!f.has("duration")) f.fail("duration", "missing");
        note.duration = f.number("duration", 0, 0.001, 10000) * spb;
        // start and duration may each be in range while their sum is not, so the end is checked
        // too, in seconds after scaling.
        if (note.start + note.duration > kMaxSeconds)
            f.fail("duration", "the note runs past " + std::to_string(int(kMaxSeconds)) + " s");
        // The seed is the note's position counted from 1. Tracks carry on in the same list, so a
        // note inserted here shifts the seeds of those that follow.
        note.seed = static_cast<uint32_t>(r.notes.size() + 1);
        r.notes.push_back(std::move(note));
    }
}

void read_tracks(const Fields& top, const Instruments& instruments, double spb, Recipe& r) {
    const json* list = list_at(top, "tracks");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        Fields f((*list)[i], top.place_of("tracks") + "/" + std::to_string(i));
        f.allow(detail::kVoiceKeys);
        f.allow(detail::kTrackKeys);
        f.check_keys();
        // The voice is worked out once per track and copied into each of its notes.
        detail::expand_track(f, voice_of(f, instruments), spb, r.notes);
    }
}

Echo read_echo(const Fields& top) {
    Echo e;
    const json* value = top.find("echo");
    if (!value) return e;
    Fields f(*value, top.place_of("echo"));
    f.allow({"delay", "feedback", "mix"});
    f.check_keys();
    e.delay = f.number("delay", 0.15, 0.01, 2);
    // Feedback stays under 1 so that the repeats die away. The renderer divides by its logarithm
    // to count them: 4 repeats at 0.3, 44 at 0.9.
    e.feedback = f.number("feedback", 0.3, 0, 0.9);
    e.mix = f.number("mix", 0.3, 0, 1);
    return e;
}

void check_size(const Fields& top, const Recipe& r) {
    if (r.notes.empty()) throw RecipeError{"", "the recipe has no notes"};
    double note_seconds = 0;
    // Overlapping notes count in full, since each is rendered by itself: 1000 notes of 2.5 s with
    // 0.5 s of release make exactly 3000 and pass, one more fails.
    for (const Note& n : r.notes) note_seconds += n.duration + n.voice.envelope.release;
    if (note_seconds > kMaxNoteSeconds)
        throw RecipeError{
            "", "the notes add up to more than " + std::to_string(int(kMaxNoteSeconds)) + " s"};
    // Without a length the renderer has no point to wrap at, and the tails would stay on the
    // loop's end.
    if (r.loop && r.length <= 0) top.fail("loop", "a loop needs a length");
}

Recipe read_recipe(const json& root) {
    Fields top(root, "");
    top.allow({"tempo", "length", "loop", "peak", "echo", "instruments", "notes", "tracks"});
    top.check_keys();
    Recipe r;
    // Seconds per beat: a tempo of 120 gives 0.5, so a length of 8 beats becomes 4 s.
    double spb = 60 / top.number("tempo", 60, 10, 400);
    r.length = top.number("length", 0, 0, 10000) * spb;
    if (r.length > kMaxSeconds)
        top.fail("length", "longer than " + std::to_string(int(kMaxSeconds)) + " s");
    r.loop = top.boolean("loop", false);
    r.peak_db = top.number("peak", -6, -40, -1);
    r.echo = read_echo(top);
    Instruments instruments = read_instruments(top);
    read_notes(top, instruments, spb, r);
    read_tracks(top, instruments, spb, r);
    check_size(top, r);
    return r;
}

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 3..."
std::string syntax_message(const json::parse_error& e) {
    std::string what = e.what();
    auto at = what.find("parse error");
    return at == std::string::npos ? what : what.substr(at);
}

}  // namespace

RecipeResult parse_recipe(std::string_view text, const std::string& file) {
    RecipeResult result;
    // Runs before the parser, so text over the limits never reaches it.
    if (const JsonLimitBreak broken = check_json_limits(text); !broken.ok()) {
        result.error = file + ":" + broken.place + ": " + broken.problem;
        return result;
    }
    try {
        // No callback, exceptions on, comments in the recipe skipped.
        json root = json::parse(text, nullptr, true, true);
        // Set only if read_recipe returns, so a failure part way leaves the recipe empty.
        result.recipe = read_recipe(root);
    } catch (const json::parse_error& e) {
        // The library quotes what it read last, which may be most of the file.
        result.error = file + ": " + brief_text(syntax_message(e), 240);
    } catch (const json::exception& e) {
        result.error = file + ": " + brief_text(e.what());
    } catch (const RecipeError& e) {
        // Places and messages may quote the file: never let them make a long message.
        result.error = file + ": " + (e.place.empty() ? "" : brief_text(e.place, 120) + ": ") +
                       brief_text(e.message, 200);
    }
    return result;
}

RecipeResult load_recipe(const std::string& path) {
    const FileText file = read_file_text(path, JsonLimits::kMaxFileBytes);
    if (!file.text) return {std::nullopt, path + ": cannot read the recipe (" + file.error + ")"};
    return parse_recipe(*file.text, path);
}

}  // namespace rt::synth
