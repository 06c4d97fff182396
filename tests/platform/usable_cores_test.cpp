// Work is cut for the cores the process may run on, not for the whole machine's.
#include <gtest/gtest.h>

#ifdef __linux__
#include <sched.h>
#endif

#include "runtime/platform/sdl/usable_cores.h"

namespace rt {
namespace {

#ifdef __linux__
TEST(UsableCores, FollowTheProcessAffinity) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(sdl::usable_cores(), static_cast<unsigned>(CPU_COUNT(&before)));
    int first = 0;
    while (!CPU_ISSET(first, &before)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned pinned = sdl::usable_cores();
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(pinned, 1u);
}
#endif

}  // namespace
}  // namespace rt
