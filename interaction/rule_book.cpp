/*
 * Gathers refused rules and room keys while rooms register, then joins both into one list of
 * problems on request.
 */
#include "interaction/rule_book.h"

#include <set>

#include "runtime/script/registry.h"

namespace game {

namespace {
// Built on the first call, so a registration run by another file's static initialiser finds the
// list ready whatever the initialisation order.
std::vector<std::string>& noted() {
    static std::vector<std::string> problems;
    return problems;
}
std::set<std::string>& keys() {
    static std::set<std::string> rooms;
    return rooms;
}
}  // namespace

bool note_registration(std::string_view room, const std::string& problem) {
    keys().emplace(room);
    if (!problem.empty()) noted().push_back(problem);
    return problem.empty();
}

std::vector<std::string> unknown_room_keys(const std::vector<std::string>& rooms) {
    std::vector<std::string> problems;
    for (const std::string& room : rooms) {
        const rt::ComponentInfo* info = rt::Registry::global().find(room);
        if (!info || !info->is_script)
            problems.push_back("rules are registered for \"" + room +
                               "\", which is no script class: they can never apply");
    }
    return problems;
}

std::vector<std::string> rule_problems() {
    // Works on a copy: the key problems are computed anew on each call and must not pile up in the
    // kept list.
    std::vector<std::string> all = noted();
    for (std::string& p : unknown_room_keys({keys().begin(), keys().end()}))
        all.push_back(std::move(p));
    return all;
}

}  // namespace game
