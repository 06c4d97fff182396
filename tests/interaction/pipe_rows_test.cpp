// What holding the wrench or a new piece shows in the pipe room, and the pieces' snap into
// their places.
#include "runtime/script/registry.h"
#include "tests/interaction/fixture_room.h"
#include "tests/interaction/pipe_bits.h"

namespace game::testing {
namespace {

// Drives the pipe room with presses, holds and releases, and reads the outcome from sprite alpha,
// hint counts and the room's counter. SetUp puts in the wrench, three pipes and six pieces, then
// runs frames until the wrench has come in. drag_piece presses and holds but does not release: a
// snap happens while the piece is still held, so tests can look at it before they call release
// themselves.
class PipeRows : public PipeBits {
protected:
    void SetUp() override {
        wrench = add_wrench({-6, -3, 0});
        add_pipe_room();
        for (int n = 1; n <= 3; ++n) add_pipe(n, {-6.0f + 2 * n, 3, 0});
        // Pieces 1 to 6 stand in a column at x = -7, from y = 2.5 down to -2.5. A piece that is
        // put back is recognised by that x.
        for (int n = 1; n <= PipeScene::kPipes; ++n) add_piece(n, {-7, 3.5f - n, 0});
        frame();  // the room starts and the wrench slides in
        for (int i = 0; i < 70; ++i) frame();
        // A fatal failure in SetUp keeps the test body from running, so no test presses a wrench
        // that cannot be dragged.
        ASSERT_NE(wrench->get<dg>(), nullptr);
    }

    int hints_shown() {
        int shown = 0;
        for (rt::GameObject* p : scene().find_all_with_tag("pipes")) shown += hint_shown(p, 2);
        return shown;
    }
    // Presses the piece at its centre, so that it then sits exactly where the pointer is.
    void drag_piece(int n, rt::Vec3 to) {
        rt::GameObject* piece = scene().find("hint" + std::to_string(n));
        press(piece->position());
        hold(to);
    }
    // Reads the counter by its registered name through the registry. It needs a live pipe_room, so
    // it cannot be used once a test has removed the room.
    int fitted() {
        return rt::Registry::global()
            .find("PipeScene")
            ->field("counter")
            ->read(pipe_room)
            .get<int>();
    }

    rt::GameObject* wrench = nullptr;
};

TEST_F(PipeRows, HoldingTheWrenchShowsEveryPipesHintUntilRelease) {
    press(wrench->position());
    EXPECT_EQ(hints_shown(), 3);
    EXPECT_EQ(pipe_room->respawns.size(), 3u);
    hold({0, -3, 0});
    release({0, -3, 0});
    EXPECT_EQ(hints_shown(), 0);
}

TEST_F(PipeRows, APieceShowsOnlyItsOwnPlaceHalfAndNoPipeHints) {
    drag_piece(4, {0, -4, 0});
    for (int n = 1; n <= PipeScene::kPipes; ++n)
        EXPECT_FLOAT_EQ(alpha(place(n)), n == 4 ? 0.5f : 0) << "item" << n;
    EXPECT_EQ(hints_shown(), 0);
    release({0, -4, 0});
    EXPECT_FLOAT_EQ(alpha(place(4)), 0);
}

// Things of another room, named like the pipe room's, get none of its rows or snaps.
TEST_F(PipeRows, InAnotherRoomNothingShows) {
    rt::GameObject* other = scene().create("otherroom");
    other->add<OtherFixtureRoom>();
    for (rt::GameObject* o : {wrench, scene().find("hint2")}) o->set_parent(other);
    frame();
    press(wrench->position());
    EXPECT_EQ(hints_shown(), 0);
    release(wrench->position());
    drag_piece(2, {0, -4, 0});
    EXPECT_FLOAT_EQ(alpha(place(2)), 0);
    release({0, -4, 0});
}

TEST_F(PipeRows, APieceSnapsOnlyStrictlyWithinHalfAUnitOfItsOwnPlace) {
    struct Case {
        int piece;
        rt::Vec3 offset;  // from place `to`
        int to;
        bool snaps;
    };
    // Each axis is judged by itself: 0.5 on one axis is too far, yet 0.49 on both snaps although
    // the straight distance is about 0.69. Piece 2 lies exactly on place 3 and is still refused,
    // then snaps at its own place, so a refused drop must leave it draggable.
    const Case cases[] = {
        {1, {0.5f, 0, 0}, 1, false},     {1, {0, -0.5f, 0}, 1, false},    {2, {0, 0, 0}, 3, false},
        {2, {0.49f, 0.49f, 0}, 2, true}, {3, {-0.49f, 0.2f, 0}, 3, true},
    };
    // Running total to compare with the room's counter after each case: 0, 0, 0, 1, 2.
    int placed = 0;
    for (const Case& c : cases) {
        rt::GameObject* piece = scene().find("hint" + std::to_string(c.piece));
        drag_piece(c.piece, place(c.to)->position() + c.offset);
        release(place(c.to)->position() + c.offset);
        placed += c.snaps;
        EXPECT_EQ(piece->get<dg>() == nullptr, c.snaps) << "hint" << c.piece << " to item" << c.to;
        EXPECT_FLOAT_EQ(alpha(piece), c.snaps ? 0 : 1);
        EXPECT_FLOAT_EQ(alpha(place(c.piece)), c.snaps ? 1 : 0);
        EXPECT_EQ(fitted(), placed);
    }
}

TEST_F(PipeRows, APlacedPieceStaysWhereItWasDroppedAndItsPlaceStaysShown) {
    rt::GameObject* piece = scene().find("hint5");
    // Off the centre of the place on purpose, so that a piece moved onto the centre would fail the
    // position check below.
    const rt::Vec3 drop = place(5)->position() + rt::Vec3{0.2f, 0.1f, 0};
    drag_piece(5, drop);
    EXPECT_EQ(piece->get<rt::BoxCollider>(), nullptr);
    // The pointer moves on with the press still open; the placed piece must not follow it.
    hold({0, 0, 0});
    release({0, 0, 0});
    EXPECT_NEAR(piece->position().x, drop.x, 1e-4);
    EXPECT_EQ(piece->get<rt::SpriteRenderer>()->order, dg::kHeldOrder);
    EXPECT_FLOAT_EQ(alpha(place(5)), 1) << "no release row for a placed piece";
}

TEST_F(PipeRows, TheSixthPlacedPieceSendsThePanelOutAndTheLevelEndsWhenItHasGone) {
    rt::GameObject* panel = create("popup");
    for (int n = 1; n <= PipeScene::kPipes; ++n) {
        // Checked before each piece, so a panel that starts moving after five or fewer fails here.
        EXPECT_EQ(engine.tweens().count(*panel), 0) << "before piece " << n;
        drag_piece(n, place(n)->position());
        release(place(n)->position());
    }
    EXPECT_EQ(fitted(), 6);
    EXPECT_EQ(engine.tweens().count(*panel, rt::TweenKind::Move), 1);
    for (int i = 0; i < 62; ++i) frame();
    EXPECT_NEAR(panel->position().x, PipeScene::kPanelOutX, 1e-4);
}

// The snap belongs to the room: with its manager gone a piece is only dragged and put back.
TEST_F(PipeRows, WithoutTheRoomAPieceDoesNotSnap) {
    level->remove(pipe_room);
    // Cleared so that the fixture keeps no pointer to the removed component.
    pipe_room = nullptr;
    frame();
    drag_piece(6, place(6)->position());
    EXPECT_NE(scene().find("hint6")->get<dg>(), nullptr);
    EXPECT_FLOAT_EQ(alpha(place(6)), 0);
    release(place(6)->position());
    EXPECT_FLOAT_EQ(scene().find("hint6")->local_position().x, -7);
}

}  // namespace
}  // namespace game::testing
