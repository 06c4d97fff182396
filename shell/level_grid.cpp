/*
 * Places the numbered child buttons once, on waking. Names are turned into numbers and sorted,
 * layout_for picks the row length and the shrink factor from the count alone, and each button's
 * place then follows from its index in the sorted list. Gaps in the numbering therefore leave no
 * holes in the grid.
 */
#include "shell/level_grid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "shell/finished_rooms.h"

namespace game {

RT_REGISTER(LevelGrid) {
    c.field("columns", &LevelGrid::columns);
    c.field("spacing_x", &LevelGrid::spacing_x);
    c.field("spacing_y", &LevelGrid::spacing_y);
    c.field("top_y", &LevelGrid::top_y);
    c.field("bottom_y", &LevelGrid::bottom_y);
}

namespace {
rt::GameObject* child_named(rt::GameObject& parent, const std::string& name) {
    for (rt::GameObject* c : parent.children())
        if (c->name() == name) return c;
    return nullptr;
}

// The level a button starts: "level7" is 7; 0 for any other name.
int level_number(const std::string& name) {
    const std::string prefix = "level";
    // At most six digits, so stoi below can't overflow an int.
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 6) return 0;
    // A leading zero is refused: "level0" and "level07" both give 0.
    if (name.compare(0, prefix.size(), prefix) != 0 || name[prefix.size()] == '0') return 0;
    const std::string digits = name.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(digits);
}
}  // namespace

LevelGrid::Layout LevelGrid::layout_for(int count) const {
    const int wanted = std::max(1, columns);
    // Rows are one more than the gaps that fit: with the defaults, (0.5 + 2.5) / 3 is one gap, so
    // two rows. The small addition keeps a quotient rounded just under a whole number from losing
    // a row.
    const int rows_that_fit =
        spacing_y > 0 ? std::max(1, static_cast<int>(std::floor((top_y - bottom_y) / spacing_y +
                                                                1e-4f)) + 1)
                      : 1;
    // The division rounds up: 12 buttons in two rows need 6 each. With 5 wanted the scale is 4 / 5
    // = 0.8, and the outer centres stay 5 * 3.2 * 0.8 = 12.8 apart, as four full gaps were.
    const int per_row = std::max(wanted, (count + rows_that_fit - 1) / rows_that_fit);
    // The row of `wanted` buttons sets the width; a longer row shrinks into it.
    const float scale = per_row > wanted && wanted > 1
                            ? static_cast<float>(wanted - 1) / static_cast<float>(per_row - 1)
                            : static_cast<float>(wanted) / static_cast<float>(per_row);
    return {per_row, std::min(1.0f, scale)};
}

void LevelGrid::awake() {
    std::vector<std::pair<int, rt::GameObject*>> buttons;
    for (rt::GameObject* c : object().children())
        if (const int n = level_number(c->name()); n > 0) buttons.emplace_back(n, c);
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const int count = static_cast<int>(buttons.size());
    const Layout layout = layout_for(count);
    const int per_row = layout.per_row;
    for (int i = 0; i < count; ++i) {
        const int row = i / per_row;
        // The last row is centred on its own count: 7 buttons at 5 per row leave two, at x -1.6
        // and 1.6.
        const int in_row = std::min(per_row, count - row * per_row);
        const float x =
            (static_cast<float>(i % per_row) - (in_row - 1) / 2.0f) * spacing_x * layout.scale;
        const float y = top_y - static_cast<float>(row) * spacing_y;
        auto [n, button] = buttons[static_cast<std::size_t>(i)];
        button->set_local_position({x, y, button->local_position().z});
        const rt::Vec3 s = button->local_scale();
        // Multiplies the scale the button already has, so a second pass over the same buttons
        // would shrink them again.
        button->set_local_scale({s.x * layout.scale, s.y * layout.scale, s.z});
        if (rt::GameObject* star = child_named(*button, "done"))
            star->set_active(finished_rooms().count(n) > 0);
    }
}

}  // namespace game
