#pragma once
// How often the house card may follow a finished room. A card after every room would take more
// of a child's play than the rooms do: never after the first room played since the game
// started, and then at most once every five minutes of play (game-clock seconds, so the time a
// card or the turn-me picture holds the game still does not count).

namespace game {

class CardPacing {
public:
    static constexpr double kMinGapSeconds = 5 * 60;

    struct Rules {
        bool skip_first_room = true;
        double min_gap_seconds = kMinGapSeconds;
    };
    CardPacing() = default;
    explicit CardPacing(Rules rules) : rules_(rules) {}

    // A finished room asks for a card at this play time: whether it may have one. Every ask
    // counts as a room played.
    bool offer(double play_seconds);
    // The card showed at this play time; the gap is counted from here.
    void shown(double play_seconds);

private:
    Rules rules_;
    int rooms_asked_ = 0;
    bool any_shown_ = false;
    double last_shown_ = 0;
};

}  // namespace game
