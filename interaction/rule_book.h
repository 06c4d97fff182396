#pragma once
// The rules that rooms add to the mechanisms from their own files at start-up, each kept under
// its room's key (the room manager's class name, interaction/room.h). A mechanism asks only the
// rules of the room it acts in, in the order that room added them, so rooms never see each
// other's names and the order in which rooms register does not matter.
//
// Within one room, two rules that the same contact or the same held thing would choose are
// ambiguous: the second is refused and the problem kept, naming both; the game reports every
// such problem at start-up and does not run (rule_problems()).
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The problems found while the rooms registered their rules: empty when every room's rules are
// sound. Also names every room key that is no registered script class.
std::vector<std::string> rule_problems();
// The problem of each key that names no registered script class.
std::vector<std::string> unknown_room_keys(const std::vector<std::string>& keys);

// For the rooms' registrations: adds `rule` to `book` for `room`, keeping the problem if it is
// refused and the key, to check once every class is registered. True when it was taken.
template <class Book, class Rule>
bool register_rule(Book& book, std::string_view room, Rule rule);
bool note_registration(std::string_view room, const std::string& problem);

template <class Rule>
class RuleBook {
public:
    // A description of the pair when `a` and `b` could both be chosen for one contact or one held
    // thing, else empty.
    using Clash = std::string (*)(const Rule& a, const Rule& b);

    explicit RuleBook(const char* what, Clash clash = nullptr) : what_(what), clash_(clash) {}

    // Empty when the rule is taken; else the problem, naming both rules, and the rule is not.
    std::string add(std::string_view room, Rule rule) {
        for (const Entry& e : entries_) {
            if (e.room != room || !clash_) continue;
            const std::string both = clash_(e.rule, rule);
            if (!both.empty())
                return "room " + std::string(room) + ": " + what_ + " " + both +
                       " would both be chosen; the second is refused";
        }
        entries_.push_back({std::string(room), std::move(rule)});
        return {};
    }

    template <class F>
    void for_each(std::string_view room, F&& f) const {
        for (const Entry& e : entries_)
            if (e.room == room) f(e.rule);
    }

    // The first of the room's rules for which `f` returns true; the rest are not asked.
    template <class F>
    bool first(std::string_view room, F&& f) const {
        for (const Entry& e : entries_)
            if (e.room == room && f(e.rule)) return true;
        return false;
    }

    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string room;
        Rule rule;
    };
    const char* what_;
    Clash clash_;
    std::vector<Entry> entries_;
};

template <class Book, class Rule>
bool register_rule(Book& book, std::string_view room, Rule rule) {
    return note_registration(room, book.add(room, std::move(rule)));
}

}  // namespace game
