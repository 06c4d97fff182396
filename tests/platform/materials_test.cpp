// Shared materials: one offset per name, shared by every renderer naming it.
#include <gtest/gtest.h>

#include "runtime/media/materials.h"

namespace rt {
namespace {

TEST(Materials, OffsetsAreSharedByNameAndEmptyNamesHoldNothing) {
    Materials m;
    EXPECT_EQ(m.offset("sky"), (Vec2{}));
    m.set_offset("sky", {0.25f, 0.5f});
    EXPECT_EQ(m.offset("sky"), (Vec2{0.25f, 0.5f}));
    EXPECT_EQ(m.offset("sea"), (Vec2{}));
    m.set_offset("", {1, 1});
    EXPECT_EQ(m.offset(""), (Vec2{}));
    m.clear();
    EXPECT_EQ(m.offset("sky"), (Vec2{}));
}

}  // namespace
}  // namespace rt
