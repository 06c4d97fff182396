#pragma once
// An ordered list of rules that rooms add to from their own files at start-up. Rooms register
// from static initialisers in any order, so each rule carries a rank: rules run by rank, and in
// the order added within one rank. Reached through a function-local static so that a rule added
// before main() always finds its book built.
#include <algorithm>
#include <vector>

namespace game {

template <class Rule>
class RuleBook {
public:
    void add(int rank, Rule rule) {
        const auto after = std::upper_bound(
            ranked_.begin(), ranked_.end(), rank,
            [](int r, const std::pair<int, Rule>& entry) { return r < entry.first; });
        ranked_.insert(after, {rank, std::move(rule)});
    }

    template <class F>
    void for_each(F&& f) const {
        for (const auto& [rank, rule] : ranked_) f(rule);
    }

    // The first rule for which `f` returns true; the rest are not asked.
    template <class F>
    bool first(F&& f) const {
        for (const auto& [rank, rule] : ranked_)
            if (f(rule)) return true;
        return false;
    }

    size_t size() const { return ranked_.size(); }

private:
    std::vector<std::pair<int, Rule>> ranked_;
};

// Each room names its own rank beside its manager (docs/rooms.md lists them): the tool drag
// controller's rooms in the order bathroom, toilet, pipe room; the kitchen family's in the order
// kitchen, stove, oven, cafe, sink, sorting game.

}  // namespace game
