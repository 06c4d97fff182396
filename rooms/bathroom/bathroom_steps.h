#pragma once
// The bathroom's chain of steps, by Bathroom.tools_counter: 0 the garbage, 1..4 a tool over its
// dirt, 5 from the tub on.
namespace game::bathroom {

constexpr int kToolSteps = 4;
constexpr int kWorms = 4;

// The tag of the dirt that the tool of a step cleans; empty outside the tool steps.
inline const char* step_dirt(int step) {
    static const char* const kDirt[] = {"", "walldust", "waterfloor", "dustfloor", "dustfloor2"};
    return step >= 1 && step <= kToolSteps ? kDirt[step] : "";
}

// How many cleaned things end a step; -1 outside the garbage and tool steps.
inline int step_count(int step) {
    static const int kCounts[] = {6, 2, 3, 2, 2};
    return step >= 0 && step <= kToolSteps ? kCounts[step] : -1;
}

// Where the tub lands when it drops in: standing on the floor, level with its place.
inline constexpr float kTubLandingY = -2.75f;

}  // namespace game::bathroom
