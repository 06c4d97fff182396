#pragma once
// The sink's counts and the places its tools go back to. A tool's return and shrink are given in
// its own slot's space, which is where each tool waits between its two uses.
#include "runtime/scene/math.h"

namespace game::sink {

// Every stage but the buttons' is two targets; the buttons are two too.
constexpr int kSpots = 2;    // "dust1", "dust2": sprayed, foamed, wiped
constexpr int kItems = 2;    // "dirtyitem1", "dirtyitem2"
constexpr int kButtons = 2;  // "mybtn1", "mybtn2"
constexpr int kScrews = 2;   // "screwobj1", "screwobj2"

// Where a tool that leaves goes: off the right edge (world x) or off the left (the wrench's own
// slot's x).
constexpr float kExitX = 9;
constexpr float kWrenchExitLocalX = -10;

constexpr rt::Vec2 kBottleHome{-0.009999871f, 0.02999973f};
constexpr float kBottleHomeScale = 0.3172766f;
constexpr rt::Vec2 kScrewHome{0.117f, -0.552f};
constexpr float kScrewHomeScale = 0.5432664f;
constexpr rt::Vec2 kWrenchHome{-0.01000002f, 0.4929993f};
constexpr float kWrenchHomeScale = 0.4814464f;

// The wrench rocks on a screw this long before it is counted.
constexpr float kWrenchRockSeconds = 3;
constexpr float kWrenchRockAngle = 30;
constexpr float kWrenchRockLeg = 0.1f;

// What one rub takes off a spot's alpha; the foam stops at half, the cloth goes on to nothing.
constexpr float kRubStep = 0.01f;
constexpr float kFoamDoneBelow = 0.5f;
constexpr float kClothDoneBelow = 0;

}  // namespace game::sink
