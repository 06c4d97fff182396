/*
 * Gathers the level children that exist, in number order, then places each by its index in that
 * list and not by its number, so a missing level leaves no hole in the grid. In the same pass it
 * sets each button's star from the finished rooms.
 */
#include "shell/level_grid.h"

#include <algorithm>
#include <string>
#include <vector>

#include "shell/finished_rooms.h"

namespace game {

RT_REGISTER(LevelGrid) {
    c.field("columns", &LevelGrid::columns);
    c.field("spacing_x", &LevelGrid::spacing_x);
    c.field("spacing_y", &LevelGrid::spacing_y);
    c.field("top_y", &LevelGrid::top_y);
}

namespace {
rt::GameObject* child_named(rt::GameObject& parent, const std::string& name) {
    for (rt::GameObject* c : parent.children())
        if (c->name() == name) return c;
    return nullptr;
}
}  // namespace

void LevelGrid::awake() {
    std::vector<std::pair<int, rt::GameObject*>> buttons;
    for (int n = 1; n <= kMaxLevels; ++n)
        if (rt::GameObject* b = child_named(object(), "level" + std::to_string(n)))
            buttons.emplace_back(n, b);
    // A columns value of zero or less becomes 1, which keeps the division and remainder below
    // defined.
    const int per_row = std::max(1, columns);
    const int count = static_cast<int>(buttons.size());
    for (int i = 0; i < count; ++i) {
        const int row = i / per_row;
        // A short last row is centred on its own count: 7 buttons at 5 per row leave 7 - 5 = 2 in
        // row 1, so their x is -0.5 and 0.5 times spacing_x.
        const int in_row = std::min(per_row, count - row * per_row);
        const float x = (static_cast<float>(i % per_row) - (in_row - 1) / 2.0f) * spacing_x;
        const float y = top_y - static_cast<float>(row) * spacing_y;
        auto [n, button] = buttons[static_cast<std::size_t>(i)];
        button->set_local_position({x, y, button->local_position().z});
        if (rt::GameObject* star = child_named(*button, "done"))
            star->set_active(finished_rooms().count(n) > 0);
    }
}

}  // namespace game
