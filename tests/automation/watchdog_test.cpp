/*
 * Checks that the watchdog measures time since a state it had not seen before, not since the last
 * change.
 */
#include "runtime/automation/watchdog.h"

#include <gtest/gtest.h>

namespace rt::automation {
namespace {

TEST(Watchdog, OnlyANewStateIsProgressSoCirclesStall) {
    Watchdog dog(60);
    const char* circle[] = {"menu", "level", "next"};
    double now = 0;
    for (int lap = 0; lap < 30; ++lap)
        for (const char* state : circle) {
            dog.feed(state, now);
            now += 5;
        }
    // Now is 450, but the last new state, "next", first came at 10, so the 60 seconds ran out at
    // 70.
    EXPECT_TRUE(dog.stalled(now)) << "menu, level, Next and round again is no progress";
    dog.feed("menu with level 1 done", now);
    EXPECT_FALSE(dog.stalled(now + 59));
    // The limit itself counts as stalled: fed at 450, the dog is quiet at 509 and stalled at 510.
    EXPECT_TRUE(dog.stalled(now + 60));
}

}  // namespace
}  // namespace rt::automation
