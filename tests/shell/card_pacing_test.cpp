// How often the house card follows a finished room: never the first room of a game, then at
// most once every five minutes of play, counted from the card that showed.
#include <gtest/gtest.h>

#include <vector>

#include "shell/card_pacing.h"

namespace game::testing {
namespace {

struct Ask {
    double at;   // play seconds when the room finishes
    bool shows;  // whether the card may come (and, in these runs, then does)
};

std::vector<bool> run(const std::vector<Ask>& asks) {
    CardPacing pacing;
    std::vector<bool> offered;
    for (const Ask& a : asks) {
        offered.push_back(pacing.offer(a.at));
        if (offered.back()) pacing.shown(a.at + 3);  // the card comes 3 s into the celebration
    }
    return offered;
}

TEST(CardPacing, FirstRoomNeverThenOnceEveryFiveMinutes) {
    const struct {
        const char* what;
        std::vector<Ask> asks;
    } cases[] = {
        {"the first room, however late", {{900, false}}},
        {"the second room at once", {{60, false}, {120, true}}},
        {"rooms every minute: the next card five minutes after the last",
         {{60, false}, {120, true}, {180, false}, {240, false}, {360, false}, {423, true}}},
        {"just under the gap", {{10, false}, {20, true}, {322.9, false}, {323, true}}},
    };
    for (const auto& c : cases) {
        std::vector<bool> wanted;
        for (const Ask& a : c.asks) wanted.push_back(a.shows);
        EXPECT_EQ(run(c.asks), wanted) << c.what;
    }
}

// A card asked for but never shown (its scene went first) does not start the gap.
TEST(CardPacing, TheGapCountsFromACardThatShowed) {
    CardPacing pacing;
    EXPECT_FALSE(pacing.offer(30));
    EXPECT_TRUE(pacing.offer(60));  // the child taps Next before the card comes
    EXPECT_TRUE(pacing.offer(90));
    pacing.shown(93);
    EXPECT_FALSE(pacing.offer(392));
    EXPECT_TRUE(pacing.offer(393));
}

}  // namespace
}  // namespace game::testing
