/*
 * Stores the rows and snap families that rooms register for KitchenDrag, and decides which rows
 * fit a held object. The display helpers below switch sprites and outlines by name or tag for
 * those rows.
 */
#include "interaction/kitchen_drag_rules.h"

#include "interaction/appearance.h"
#include "runtime/scene/scene.h"

namespace game {

// Tries the tag first, then an exact name when count is 0, then the name followed by a number from
// 1 to count. The whole remainder must equal the number: with name cup and count 12, cup12 gives
// 12, while cup, cup0 and cup01 give -1.
int KitchenDragRow::match(const rt::GameObject& held) const {
    if (!tag.empty()) return held.tag() == tag ? 0 : -1;
    const std::string& n = held.name();
    if (count == 0) return n == name ? 0 : -1;
    if (n.size() <= name.size() || n.compare(0, name.size(), name) != 0) return -1;
    for (int k = 1; k <= count; ++k)
        if (n.compare(name.size(), std::string::npos, std::to_string(k)) == 0) return k;
    return -1;
}

RuleBook<KitchenDragRow>& kitchen_drag_rows() {
    static RuleBook<KitchenDragRow> book;
    return book;
}

RuleBook<KitchenSnapFamily>& kitchen_snap_families() {
    static RuleBook<KitchenSnapFamily> book;
    return book;
}

bool add_kitchen_row(int rank, KitchenDragRow row) {
    kitchen_drag_rows().add(rank, row);
    return true;
}

bool add_kitchen_snap_family(int rank, KitchenSnapFamily family) {
    kitchen_snap_families().add(rank, family);
    return true;
}

void show_pointer(rt::Scene& scene, const std::string& name, bool on) {
    show_sprite(scene.find(name), on);
}

void show_tagged_pointers(rt::Scene& scene, std::vector<rt::ObjectHandle>& found,
                          const std::string& tag, bool on, int child) {
    found.clear();
    for (rt::GameObject* o : scene.find_all_with_tag(tag)) {
        found.emplace_back(o);
        // A negative child selects the tagged object itself.
        show_sprite(child < 0 ? o : o->child(child), on);
    }
}

void show_outline(rt::Scene& scene, const std::string& name, bool held) {
    // Half alpha marks the place while the item is held; run_snaps raises it to 1 on placement.
    set_alpha(scene.find(name), held ? 0.5f : 0);
}

}  // namespace game
