// A sound made a slice at a time between frames must be the very sound a whole render makes:
// every stage of the render (notes, echo, loop wrap, cut, peak, trim) can be cut off anywhere
// and taken up again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/media/synth/recipe_parser.h"
#include "runtime/media/synth/renderer.h"
#include "runtime/media/synth/sound_files.h"

namespace rt::synth {
namespace {

Recipe parse(const std::string& text) {
    RecipeResult r = parse_recipe(text, "test.json");
    EXPECT_TRUE(r.recipe) << r.error;
    return r.recipe.value_or(Recipe{});
}

Sound render_in_slices(const Recipe& recipe, size_t slice, int* steps) {
    SlicedRender sliced(recipe);
    EXPECT_TRUE(sliced.take().samples.empty()) << "a sound before it is made";
    *steps = 1;
    while (!sliced.step(slice)) ++*steps;
    return sliced.take();
}

// Short sounds, so a slice of one sample stays quick, each taking another path through the
// render. A block of the note's envelope is 32 samples: 31 and 33 start slices inside one.
struct Case {
    const char* what;
    const char* recipe;
};
const Case kCases[] = {
    {"notes overlapping, trimmed at the end",
     R"({"notes": [{"pitch": 300, "glide": 500, "duration": 0.03, "lowpass": 2000,
                    "partials": [[2, 0.3]]},
                   {"wave": "noise", "pitch": 100, "start": 0.01, "duration": 0.02},
                   {"wave": "square", "pitch": "C5", "start": 0.02, "duration": 0.01, "pan": 0.7}]})"},
    {"an echo with feedback",
     R"({"notes": [{"wave": "triangle", "pitch": "A4", "duration": 0.02, "release": 0.01}],
         "echo": {"delay": 0.013, "feedback": 0.4, "mix": 0.5}})"},
    {"a loop whose tails wrap round, with an echo",
     R"({"length": 0.05, "loop": true, "echo": {"delay": 0.01, "feedback": 0.3, "mix": 0.3},
         "notes": [{"pitch": 330, "start": 0.03, "duration": 0.04, "release": 0.02}]})"},
    {"cut shorter than its notes",
     R"({"length": 0.02, "notes": [{"pitch": 440, "duration": 0.05}]})"},
    {"longer than its notes",
     R"({"length": 0.08, "notes": [{"pitch": 440, "duration": 0.01}]})"},
};

TEST(SlicedRender, EverySliceSizeGivesTheWholeRendersSamples) {
    for (const Case& c : kCases) {
        const Recipe recipe = parse(c.recipe);
        const Sound whole = render(recipe);
        ASSERT_GT(whole.frames(), 100u) << c.what;
        const size_t longer_than_it = whole.samples.size() * 100;
        for (size_t slice : {size_t{1}, size_t{31}, size_t{33}, size_t{1000}, longer_than_it}) {
            int steps = 0;
            const Sound sliced = render_in_slices(recipe, slice, &steps);
            EXPECT_EQ(sliced.samples, whole.samples) << c.what << ", slices of " << slice;
            EXPECT_EQ(sliced.loop, whole.loop) << c.what;
            if (slice == 1) {
                EXPECT_GT(steps, static_cast<int>(whole.frames())) << c.what;
            }
            if (slice == longer_than_it) {
                EXPECT_EQ(steps, 1) << c.what;
            }
        }
    }
}

// The long ones the game plays, in slices of the size the browser makes them in.
TEST(SlicedRender, TheGamesMusicInSlicesIsTheWholeRender) {
    const std::string sounds = TIDY_SOURCE_DIR "/assets/sounds";
    for (const char* name : {"music", "lullaby"}) {
        RecipeResult recipe = load_recipe(sounds + "/" + name + ".json");
        ASSERT_TRUE(recipe.recipe) << recipe.error;
        int steps = 0;
        const Sound sliced = render_in_slices(*recipe.recipe, 8192, &steps);
        EXPECT_GT(steps, 100) << name;
        EXPECT_EQ(sliced.samples, render(*recipe.recipe).samples) << name;
    }
}

}  // namespace
}  // namespace rt::synth
