#pragma once
// The toilet's tool steps, by Commmode.tools_counter: 1 the shampoo and the brush, 2 the wiper,
// 3 the cloth (and after it the pump and the tissue, which have no dirt).
namespace game::toilet {

struct StepDirt {
    const char* tag;  // the dirt the step's tool cleans
    int hint_child;   // the child that hints at it: the spots keep their foam in child 0
};

// Where the shampoo rests between sprays (its authored height).
constexpr float kShampooRestY = -0.2f;

// The dirt of a tool step; null outside steps 1..3.
inline const StepDirt* step_dirt(int step) {
    static const StepDirt kDirt[] = {{"dirtbubbles", 1}, {"floorwater", 0}, {"crack", 0}};
    return step >= 1 && step <= 3 ? &kDirt[step - 1] : nullptr;
}

}  // namespace game::toilet
