/*
 * Checks how note names and recipe text become notes, and what is reported when they cannot. Good
 * input goes through parse_recipe, and the resulting Recipe is compared field by field, with beats
 * already turned into seconds and patterns already spread out into single notes. Bad input must
 * leave the result without a recipe and fill its error with the file name, the place and the
 * reason. Tables of cases drive most of the checks, so a new rule usually needs only a new row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/media/synth/pitch.h"
#include "runtime/media/synth/recipe_parser.h"

namespace rt::synth {
namespace {

// B#3 must give the same 261.626 Hz as C4, because the sharp carries it over the octave boundary
// while the written octave stays 3. The letter may be in lower case, as in e6. Among the rejected
// names, C, C# and Cb lack an octave, C10 has two digits, and "A4 " shows that trailing text is
// not ignored.
TEST(NoteNames, ParseToEqualTemperament) {
    struct Case {
        const char* name;
        double hz;
    } cases[] = {{"A4", 440.0},    {"C4", 261.626}, {"C5", 523.251},  {"F#4", 369.994},
                 {"Bb3", 233.082}, {"e6", 1318.51}, {"B#3", 261.626}, {"A0", 27.5}};
    for (const Case& c : cases) {
        auto hz = note_frequency(c.name);
        ASSERT_TRUE(hz) << c.name;
        EXPECT_NEAR(*hz, c.hz, 0.01) << c.name;
    }
    for (const char* bad : {"", "H4", "C", "C#", "C10", "Cb", "4C", "C-1", "A4 ", "C##4"})
        EXPECT_FALSE(note_frequency(bad)) << '"' << bad << '"';
}

// Times in the text are in beats, and the expected values below are in seconds. Frequencies such
// as the glide's 880 are not touched by the tempo.
TEST(RecipeParser, ReadsNotesTracksAndInstrumentsInSeconds) {
    const char* text = R"({
        // Beats at 120 a minute: half a second each.
        "tempo": 120,
        "peak": -10,
        "instruments": {"pluck": {"wave": "triangle", "attack": 0.02, "sustain": 0, "volume": 0.3}},
        "notes": [{"instrument": "pluck", "pitch": "A4", "glide": 880, "start": 1,
                   "duration": 0.5, "volume": 0.6}],
        "tracks": [{"instrument": "pluck", "step": 0.5, "start": 2, "repeat": 2,
                    "pattern": "C4+E4 - . | G4"}],
        "echo": {"delay": 0.2}
    })";
    RecipeResult r = parse_recipe(text, "t.json");
    ASSERT_TRUE(r.recipe) << r.error;
    const Recipe& recipe = *r.recipe;
    EXPECT_EQ(recipe.peak_db, -10);
    EXPECT_TRUE(recipe.echo.enabled());
    // One note, then two chord notes and one single note per repeat.
    ASSERT_EQ(recipe.notes.size(), 1u + 2 * 3);
    const Note& first = recipe.notes[0];
    EXPECT_EQ(first.voice.wave, Wave::triangle);
    EXPECT_DOUBLE_EQ(first.voice.volume, 0.6);  // the note's own value wins
    EXPECT_DOUBLE_EQ(first.voice.envelope.attack, 0.02);
    // One beat at 120 a minute is 60 / 120 = 0.5 s, so start 1 becomes 0.5 and duration 0.5
    // becomes 0.25.
    EXPECT_DOUBLE_EQ(first.start, 0.5);
    EXPECT_DOUBLE_EQ(first.duration, 0.25);
    EXPECT_DOUBLE_EQ(first.glide_to, 880);
    // The chord is held two steps (a quarter second each), then a rest, then G4.
    const Note& chord = recipe.notes[1];
    EXPECT_NEAR(chord.frequency, 261.626, 0.01);
    // The track starts at beat 2, which is 1.0 s. Both chord notes share this start, as notes[2]
    // shows.
    EXPECT_DOUBLE_EQ(chord.start, 1.0);
    EXPECT_DOUBLE_EQ(chord.duration, 0.5);
    EXPECT_DOUBLE_EQ(recipe.notes[2].start, 1.0);
    // G4 is the fourth step: 1.0 + 3 * 0.25 = 1.75. The bar sign takes no step of its own.
    EXPECT_DOUBLE_EQ(recipe.notes[3].start, 1.75);
    EXPECT_DOUBLE_EQ(recipe.notes[3].duration, 0.25);
    // The second repeat starts where the first one's four steps end.
    EXPECT_DOUBLE_EQ(recipe.notes[4].start, 2.0);
    // The track gives no volume, so the instrument's 0.3 stays.
    EXPECT_DOUBLE_EQ(recipe.notes[4].voice.volume, 0.3);
}

TEST(RecipeParser, BrokenRecipesNameTheFileAndThePlace) {
    // Places are written as JSON pointers, so the slash in the key "a/b" appears as ~1. In a list
    // of patterns the place names the string and token numbers start again in each one: "- C4+"
    // fails at token 2, not at its opening "-", which may hold on the C4 of the string before.
    // With no earlier note, as in "- C4", that same sign is the error.
    struct Case {
        const char* text;
        const char* expected;  // the message after "bad.json: "
    } cases[] = {
        {"{\"notes\": [", "parse error at line 1, column 12"},
        {"[]", "expected an object"},
        {"{}", "the recipe has no notes"},
        {R"({"notes": [{"pitch": "C5", "duration": 1}], "volum": 1})", "/volum: unknown field"},
        {R"({"notes": [{"pitch": "C5"}]})", "/notes/0/duration: missing"},
        {R"({"notes": [{"pitch": "C5", "duration": 1}, {"pitch": "H5", "duration": 1}]})",
         "/notes/1/pitch: \"H5\" is not a note name"},
        {R"({"notes": [{"pitch": 5, "duration": 1}]})", "/notes/0/pitch: 5 is outside 20..20000"},
        {R"({"notes": [{"pitch": "C5", "duration": "long"}]})",
         "/notes/0/duration: expected a number"},
        {R"({"notes": [{"pitch": "C5", "duration": 1, "wave": "saw"}]})",
         "/notes/0/wave: unknown wave \"saw\""},
        {R"({"notes": [{"pitch": "C5", "duration": 1, "sustain": 2}]})",
         "/notes/0/sustain: 2 is outside 0..1"},
        {R"({"notes": [{"pitch": "C5", "duration": 1, "instrument": "harp"}]})",
         "/notes/0/instrument: unknown instrument \"harp\""},
        {R"({"notes": [{"pitch": "C5", "duration": 1, "partials": [[2]]}]})",
         "/notes/0/partials/0: expected [ratio, level]"},
        {R"({"instruments": {"a/b": {"atack": 1}}, "notes": []})",
         "/instruments/a~1b/atack: unknown field"},
        {R"({"tracks": [{"pattern": "C4 D4 X4"}]})",
         "/tracks/0/pattern: token 3 \"X4\": \"X4\" is not a note name"},
        {R"({"tracks": [{"pattern": ["C4", "- C4+"]}]})", "/tracks/0/pattern/1: token 2"},
        {R"({"tracks": [{"pattern": "- C4"}]})", "/tracks/0/pattern: token 1 \"-\""},
        {R"({"tracks": [{"pattern": "| |"}]})", "/tracks/0/pattern: the pattern has no steps"},
        {R"({"tracks": [{"pattern": "C4 - - -", "step": 64, "repeat": 200}]})",
         "/tracks/0/repeat: the track runs past 120 s"},
        {R"({"notes": [{"pitch": "C5", "duration": 1}], "loop": true})",
         "/loop: a loop needs a length"},
        {R"({"notes": [{"pitch": "C5", "duration": 1}], "length": 500})",
         "/length: longer than 120 s"},
        {R"({"notes": [{"pitch": "C5", "duration": 1}], "echo": {"feedback": 1.5}})",
         "/echo/feedback: 1.5 is outside 0..0.9"},
        {R"({"notes": {"pitch": "C5"}})", "/notes: expected a list"},
    };
    for (const Case& c : cases) {
        RecipeResult r = parse_recipe(c.text, "bad.json");
        EXPECT_FALSE(r.recipe) << c.text;
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(r.error.rfind("bad.json: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.expected), std::string::npos)
            << "for " << c.text << "\n got: " << r.error;
    }
}

TEST(RecipeParser, MissingFileIsAnErrorNamingIt) {
    RecipeResult r = load_recipe("/nonexistent/dir/cue99.json");
    EXPECT_FALSE(r.recipe);
    EXPECT_NE(r.error.find("/nonexistent/dir/cue99.json"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace rt::synth

namespace rt::synth {
namespace {

// Both large numbers lie beyond the range of a double, about 1.8e308. The nesting error points at
// column 74: the text before the first bracket takes 10 columns and the outer object is level 1,
// so the 64th bracket opens level 65.
TEST(RecipeParser, HostileNumbersAndNestingGetOneShortErrorWithThePlace) {
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {R"({"tempo": 1e999})", "bad.json:1:11: the number 1e999 is too large"},
        {"{\"tempo\": 1" + std::string(399, '0') + "}", "bad.json:1:11: the number 1000"},
        {"{\"notes\": " + deep + "}", "bad.json:1:74: arrays and objects nest more than 64"},
        {"{\"" + std::string(60000, 'k') + "\": 1}", "unknown"},
        // Found by the fuzzer: the parser's own message quoted a long comment whole.
        {"// a comment" + std::string(3000, '\x1f'), "parse error at line 1"},
    };
    for (const auto& c : cases) {
        RecipeResult r = parse_recipe(c.text, "bad.json");
        EXPECT_FALSE(r.recipe);
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error.substr(0, 200);
        // The inputs run to tens of thousands of characters, so this bound fails if a message
        // quotes one whole.
        EXPECT_LT(r.error.size(), 500u);
    }
}

}  // namespace
}  // namespace rt::synth
