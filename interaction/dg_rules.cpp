/*
 * Both books are created on first use, so they exist even for a registration made during static
 * initialisation, where the returned true can serve as an initialiser.
 */
#include "interaction/dg_rules.h"

namespace game {

RuleBook<DgRows>& dg_rows() {
    static RuleBook<DgRows> book;
    return book;
}

RuleBook<DgSnap>& dg_snaps() {
    static RuleBook<DgSnap> book;
    return book;
}

bool add_dg_rows(int rank, DgRows rows) {
    dg_rows().add(rank, rows);
    return true;
}

bool add_dg_snap(int rank, DgSnap snap) {
    dg_snaps().add(rank, snap);
    return true;
}

}  // namespace game
