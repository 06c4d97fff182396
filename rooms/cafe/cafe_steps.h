#pragma once
// The cafe's counts. One cafe serves two levels that differ in how much is on the floor and in
// their last phase: level 7 ends with the final bucket, level 8 with the belt.
namespace game::cafe {

inline constexpr int kFinalBucketLevel = 7;
inline constexpr int kBeltLevel = 8;

// Waste and cafe things that go into the two buckets, both buckets counted together.
inline constexpr int kBucketThingsLevel7 = 25;
inline constexpr int kBucketThingsLevel8 = 32;
inline constexpr int kFloorDust = 4;    // wiped with the first tool
inline constexpr int kTableDust = 2;    // wiped with the second tool
inline constexpr int kCafeItems = 11;   // put into the final bucket (level 7)
inline constexpr int kStoreItems = 18;  // brought by the belt (level 8)

// What one rub takes off a dust spot's alpha.
inline constexpr float kDustStep = 0.02f;

// The bucket things the level needs; 0 for a level the cafe does not serve, whose buckets phase
// never ends.
inline constexpr int bucket_things(int level) {
    return level == kFinalBucketLevel ? kBucketThingsLevel7
           : level == kBeltLevel      ? kBucketThingsLevel8
                                      : 0;
}

}  // namespace game::cafe
