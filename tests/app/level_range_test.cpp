/*
 * Checks the text level_problem gives: empty for a level in the list, otherwise a message listing
 * the levels. Numbers without a gap shorten to "1 to 3", a list with a gap is written out, and an
 * empty list gets a message of its own.
 */
#include "app/level_range.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(LevelRange, TheMessageNamesTheLevelsThatExist) {
    EXPECT_EQ(level_problem(2, {1, 2, 3}), "");
    EXPECT_EQ(level_problem(0, {1, 2, 3}),
              "--level 0: there is no such level (the levels are 1 to 3)");
    EXPECT_EQ(level_problem(5, {1, 2, 4}),
              "--level 5: there is no such level (the levels are 1, 2, 4)");
    EXPECT_EQ(level_problem(2, {1}), "--level 2: there is no such level (the levels are 1)");
    EXPECT_EQ(level_problem(1, {}), "--level 1: the play scene has no levels");
}

}  // namespace
}  // namespace app
