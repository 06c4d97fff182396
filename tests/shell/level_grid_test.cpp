// The level selection's layout: however many level buttons the content has, they stand in the
// order of their numbers, row by row, between the grid's top and bottom rows, and no two overlap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "shell/finished_rooms.h"
#include "shell/level_grid.h"

namespace game::testing {
namespace {

// The tests build level buttons in a bare engine, let LevelGrid place them, and compare the
// resulting positions and scales. lay_out() assembles the grid while it is inactive and switches
// it on last; no frame is stepped, so the layout has to happen on activation. box_of() turns a
// placed button into its edges for the overlap checks. The set behind finished_rooms() is shared
// by all tests, so it is cleared after each one.
struct Box {
    float left, right, bottom, top;
};

class LevelGridTest : public ::testing::Test {
protected:
    void TearDown() override { finished_rooms().clear(); }

    // The buttons level1..level`count`, made in the order given by `numbers` when it is set.
    std::vector<rt::GameObject*> lay_out(int count, std::vector<int> numbers = {}) {
        // The engine is kept in the fixture because the returned pointers refer to objects in its
        // scene. Holding it by unique_ptr means that growing the vector does not move it.
        rt::Engine& engine = *engines.emplace_back(std::make_unique<rt::Engine>());
        if (numbers.empty())
            for (int n = 1; n <= count; ++n) numbers.push_back(n);
        rt::GameObject* grid = engine.scene().create("levels");
        grid->set_active(false);
        // One slot more than there are buttons, so that b[n] is level n. Slot 0 stays null and
        // must not be read.
        std::vector<rt::GameObject*> buttons(static_cast<std::size_t>(count) + 1);
        for (int n : numbers) {
            rt::GameObject* b = engine.scene().create("level" + std::to_string(n), grid);
            b->add<rt::SpriteRenderer>()->size = {2.8f, 2.1f};
            // The star is the button's first child, which the star test relies on when it reads
            // child(0).
            engine.scene().create("done", b)->set_active(false);
            buttons[static_cast<std::size_t>(n)] = b;
        }
        engine.scene().create("levelx", grid);  // not a level button: left where it is
        grid_ = grid->add<LevelGrid>();
        grid->set_active(true);
        return buttons;
    }
    // The factors 1.4 and 1.05 are half of the 2.8 by 2.1 size given in lay_out(), so the two must
    // change together. A button at x 6.4 with scale 1 spans 5.0 to 7.8.
    static Box box_of(const rt::GameObject& b) {
        const rt::Vec3 p = b.local_position();
        const rt::Vec3 s = b.local_scale();
        return {p.x - 1.4f * s.x, p.x + 1.4f * s.x, p.y - 1.05f * s.y, p.y + 1.05f * s.y};
    }

    std::vector<std::unique_ptr<rt::Engine>> engines;  // one per layout
    LevelGrid* grid_ = nullptr;
};

TEST_F(LevelGridTest, AnyNumberOfButtonsStandsInReadingOrderInsideTheRowsWithoutOverlap) {
    for (int count : {1, 4, 10, 11, 12, 23, 40}) {
        SCOPED_TRACE("count " + std::to_string(count));
        const std::vector<rt::GameObject*> b = lay_out(count);
        // This comes to 15.6, so the edges may reach 7.8 to either side of the centre.
        const float widest = 4 * 3.2f + 2.8f;  // five buttons of the default spacing
        for (int n = 1; n <= count; ++n) {
            const Box box = box_of(*b[n]);
            EXPECT_GE(b[n]->local_position().y, grid_->bottom_y - 1e-4f) << "level" << n;
            EXPECT_LE(b[n]->local_position().y, grid_->top_y + 1e-4f) << "level" << n;
            EXPECT_GE(box.left, -widest / 2 - 1e-3f) << "level" << n;
            EXPECT_LE(box.right, widest / 2 + 1e-3f) << "level" << n;
            if (n == 1) continue;
            const Box before = box_of(*b[n - 1]);
            // Exact comparison is intended: buttons of one row must share the very same y. A
            // slightly different y would count as a new row and fail the check for standing lower.
            const bool same_row = b[n]->local_position().y == b[n - 1]->local_position().y;
            if (same_row)
                EXPECT_GE(box.left, before.right - 1e-4f) << "level" << n << " right of its left";
            else
                EXPECT_LE(box.top, before.bottom + 1e-4f) << "level" << n << " on a lower row";
        }
    }
}

TEST_F(LevelGridTest, TenButtonsKeepTheTwoRowsOfFiveAtFullSize) {
    const std::vector<rt::GameObject*> b = lay_out(10);
    // Five centres 3.2 apart around zero run from -2 * 3.2 = -6.4 to 6.4.
    EXPECT_FLOAT_EQ(b[1]->local_position().x, -6.4f);
    EXPECT_FLOAT_EQ(b[5]->local_position().x, 6.4f);
    EXPECT_FLOAT_EQ(b[6]->local_position().y, -2.5f);
    EXPECT_FLOAT_EQ(b[10]->local_scale().x, 1);
}

TEST_F(LevelGridTest, OrderComesFromTheNumbersNotFromTheContentsOrderAndStarsShowFinished) {
    finished_rooms() = {2, 11};
    // The buttons are created out of order, so a layout that followed creation order would put
    // level 11 first.
    const std::vector<rt::GameObject*> b = lay_out(11, {11, 3, 1, 10, 2, 4, 5, 6, 7, 8, 9});
    for (int n = 2; n <= 6; ++n) EXPECT_GT(b[n]->local_position().x, b[n - 1]->local_position().x);
    // Eleven buttons stand as six above five, so level 7 begins the second row.
    EXPECT_LT(b[7]->local_position().y, b[6]->local_position().y);
    for (int n = 1; n <= 11; ++n)
        EXPECT_EQ(b[n]->child(0)->active_self(), n == 2 || n == 11) << "level" << n;
    EXPECT_EQ(engines.back()->scene().find("levelx")->local_position().x, 0);
}

}  // namespace
}  // namespace game::testing
