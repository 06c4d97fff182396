#include "interaction/dg_rules.h"

#include <string>

namespace game {

RuleBook<DgRows>& dg_rows() {
    // The rows of one room are one function: a second would apply on top of the first.
    static RuleBook<DgRows> book("row functions", [](const DgRows&, const DgRows&) -> std::string {
        return "(a first and a second)";
    });
    return book;
}

RuleBook<DgSnap>& dg_snaps() {
    static RuleBook<DgSnap> book("snap tests");
    return book;
}

bool add_dg_rows(std::string_view room, DgRows rows) {
    return register_rule(dg_rows(), room, rows);
}

bool add_dg_snap(std::string_view room, DgSnap snap) {
    return register_rule(dg_snaps(), room, snap);
}

}  // namespace game
