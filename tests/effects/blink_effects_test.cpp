/*
 * Runs the blinking scripts frame by frame, at 60 frames a second, and checks when their colour
 * changes and what it changes to. A Blinker puts sprites and images behind the same calls, so one
 * loop can serve several scripts. The tests that use one replace the object `o`, attach the script
 * to it and then let intervals run the frames and count them between changes of alpha. The last
 * two tests drive the object directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "effects/blink_effects.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/media/text.h"
#include "tests/effects/effect_fixture.h"

namespace game::testing {
namespace {

// What a blinker draws on: the colour it writes and a way to put one there beforehand.
struct Blinker {
    std::string name;
    std::function<rt::Script*(rt::GameObject&)> attach;
    std::function<rt::Color&(rt::GameObject&)> colour;
};

// The reference leads into the component, so later writes by the script are seen through it. The
// component has to be on the object already, which is why attach comes before any use of the
// colour.
rt::Color& sprite_colour(rt::GameObject& o) {
    return o.get<rt::SpriteRenderer>()->color;
}
rt::Color& image_colour(rt::GameObject& o) {
    return o.get<rt::UiImage>()->color;
}

// The drawn component goes on before the script, so the script finds it from its start.
template <class T, class Drawn>
Blinker blinker(std::string name, rt::Color& (*colour)(rt::GameObject&)) {
    return {std::move(name),
            [](rt::GameObject& o) -> rt::Script* {
                o.add<Drawn>();
                return o.add<T>();
            },
            colour};
}

class Blink : public EffectTest {
protected:
    // Runs until the alpha has changed `changes` times and returns the frames between changes,
    // counted from the script's first frame; `on_change` sees each change as it happens.
    std::vector<long> intervals(const Blinker& b, int changes,
                                const std::function<void()>& on_change = {}) {
        std::vector<long> out;
        frames(1);  // the start: hidden at once
        EXPECT_EQ(b.colour(*o).a, 0) << b.name << " is not hidden on its first frame";
        if (on_change) on_change();
        float alpha = b.colour(*o).a;
        long since = 0;
        // The limit keeps a script that has stopped blinking from hanging the test; the list then
        // comes back short. Twenty waits of at most 60 frames need 1200 frames, well inside 2000.
        for (long f = 0; f < 2000 && static_cast<int>(out.size()) < changes; ++f) {
            frames(1);
            ++since;
            // Exact comparison is enough, because the alpha jumps between values instead of
            // fading.
            if (b.colour(*o).a == alpha) continue;
            alpha = b.colour(*o).a;
            out.push_back(since);
            since = 0;
            // Together with the call at the start, the callback runs once more than there are
            // intervals.
            if (on_change) on_change();
        }
        return out;
    }
};

TEST_F(Blink, FixedBlinkersAlternateAtTheirPace) {
    // At 60 frames a second 0.2 s is 12 frames, and the 30 of the second case are 0.5 s.
    struct Case {
        Blinker b;
        long frames_per_wait;
    } cases[] = {
        {blinker<beltani, rt::SpriteRenderer>("beltani", sprite_colour), 12},  // 0.2 s
        {blinker<wateranimation, rt::SpriteRenderer>("wateranimation", sprite_colour), 30},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps the previous script from drawing too. It has to be
        // stored in `o`, since intervals reads the colour from there.
        engine.scene().destroy(o);
        o = engine.scene().create(c.b.name);
        c.b.attach(*o);
        EXPECT_EQ(intervals(c.b, 6), std::vector<long>(6, c.frames_per_wait)) << c.b.name;
    }
}

TEST_F(Blink, RandomBlinkersDrawEachWaitAnewBetweenZeroAndOneSecond) {
    const Blinker cases[] = {
        blinker<BlinkEffect, rt::SpriteRenderer>("BlinkEffect", sprite_colour),
        blinker<blinkimage, rt::UiImage>("blinkimage", image_colour),
    };
    for (const Blinker& b : cases) {
        engine.scene().destroy(o);
        o = engine.scene().create(b.name);
        rt::Script* s = b.attach(*o);
        std::vector<float> drawn;
        // The script's "time" is read at the start and after each change, so drawn[i] is the wait
        // that begins there and waited[i] is how long it lasted. The 21st value drawn has no
        // measured wait.
        const std::vector<long> waited =
            intervals(b, 20, [&] { drawn.push_back(field(*s, "time").get<float>()); });
        ASSERT_EQ(waited.size(), 20u) << b.name;
        std::set<float> distinct(drawn.begin(), drawn.end());
        EXPECT_GT(distinct.size(), 15u) << b.name << " repeats its waits";
        for (size_t i = 0; i < waited.size(); ++i) {
            EXPECT_GE(drawn[i], 0.0f) << b.name;
            EXPECT_LE(drawn[i], 1.0f) << b.name;
            // A wait ends on the first frame at or past it, and never in the frame it began.
            const long expected = std::max(1L, std::lround(std::ceil(drawn[i] * 60 - 1e-4)));
            // A wait of 0.51 s is 30.6 frames and ends on frame 31. The small amount taken off
            // keeps a rounding error just above a whole frame from costing another one, and a wait
            // of 0 still takes one frame.
            EXPECT_EQ(waited[i], expected) << b.name << " wait " << i << " of " << drawn[i] << " s";
        }
    }
}

TEST_F(Blink, ATintedSpriteOrImageBlinksInWhite) {
    const Blinker cases[] = {
        blinker<beltani, rt::SpriteRenderer>("beltani", sprite_colour),
        blinker<wateranimation, rt::SpriteRenderer>("wateranimation", sprite_colour),
        blinker<BlinkEffect, rt::SpriteRenderer>("BlinkEffect", sprite_colour),
        blinker<blinkimage, rt::UiImage>("blinkimage", image_colour),
    };
    for (const Blinker& b : cases) {
        engine.scene().destroy(o);
        o = engine.scene().create(b.name);
        b.attach(*o);
        // Set after the script is attached but before its first frame, so the first colour seen
        // already shows the red gone.
        b.colour(*o) = {1, 0, 0, 0.5f};
        std::vector<rt::Color> seen;
        intervals(b, 2, [&] { seen.push_back(b.colour(*o)); });
        // Two changes give three colours, as the hidden start is recorded too.
        EXPECT_EQ(seen, (std::vector<rt::Color>{{1, 1, 1, 0}, {1, 1, 1, 1}, {1, 1, 1, 0}}))
            << b.name;
    }
}

TEST_F(Blink, DeactivationFreezesTheAlphaAndReactivationDoesNotRestart) {
    o->add<rt::SpriteRenderer>();
    o->add<beltani>();
    // 0.25 s lies between the first change at 0.2 s and the next one at 0.4 s.
    run(0.25);  // shown since 0.2 s
    ASSERT_EQ(o->get<rt::SpriteRenderer>()->color.a, 1);
    o->set_active(false);
    run(1);
    o->set_active(true);
    // One second tells a frozen script from a running one. Carrying on would change the alpha five
    // times in 60 frames, and starting over would hide the sprite and change it four times; both
    // would end hidden.
    run(1);
    EXPECT_EQ(o->get<rt::SpriteRenderer>()->color.a, 1);
}

TEST_F(Blink, AnObjectWithNothingToBlinkIsLeftAlone) {
    o->add<BlinkEffect>();
    o->add<blinkimage>();
    run(3);  // nothing to paint, and nothing goes wrong
    // The scripts must not add a renderer of their own either.
    EXPECT_EQ(o->get<rt::SpriteRenderer>(), nullptr);
}

}  // namespace
}  // namespace game::testing
