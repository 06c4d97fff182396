/*
 * Stores the kitchen family's drag rows and snap families, matches a held object to a row, and
 * offers helpers for showing pointers and outlines. Clash tests expand numbered families into full
 * name lists and look for a shared name, so overlaps between differently written rules are found
 * as well. The books are statics inside functions, ready whenever a room's static registration
 * first asks for them.
 */
#include "interaction/kitchen_drag_rules.h"

#include <algorithm>

#include "interaction/appearance.h"
#include "runtime/scene/scene.h"

namespace game {

int KitchenDragRow::match(const rt::GameObject& held) const {
    // A tag rules out the name test altogether, so name and count have no effect on such a row.
    if (!tag.empty()) return held.tag() == tag ? 0 : -1;
    const std::string& n = held.name();
    if (count == 0) return n == name ? 0 : -1;
    // Rejects names without the base, and the bare base itself, before any number is tried.
    if (n.size() <= name.size() || n.compare(0, name.size(), name) != 0) return -1;
    // The whole rest of the name must equal the number: with base "cup" and count 12, "cup12"
    // gives 12, while "cup01" and "cup13" give -1.
    for (int k = 1; k <= count; ++k)
        if (n.compare(name.size(), std::string::npos, std::to_string(k)) == 0) return k;
    return -1;
}

namespace {
// The names a numbered family or a single name stands for.
std::vector<std::string> names_of(std::string_view base, int count) {
    // Count 0 gives the base alone; count 3 gives base1, base2 and base3, the same names that
    // match accepts.
    std::vector<std::string> names;
    if (count == 0) names.emplace_back(base);
    for (int k = 1; k <= count; ++k) names.push_back(std::string(base) + std::to_string(k));
    return names;
}

// A name both lists hold, or empty.
std::string shared_name(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Comparing full names catches families with different bases: "cup" with count 12 and "cup1"
    // with count 2 both hold "cup11".
    for (const std::string& n : a)
        if (std::find(b.begin(), b.end(), n) != b.end()) return n;
    return {};
}

std::string row_text(const KitchenDragRow& r) {
    if (!r.tag.empty()) return "tag " + std::string(r.tag);
    return r.count == 0
               ? std::string(r.name)
               : std::string(r.name) + "1.." + std::string(r.name) + std::to_string(r.count);
}

std::string family_text(const KitchenSnapFamily& f) {
    return std::string(f.items) + "1.." + std::string(f.items) + std::to_string(f.count);
}
}  // namespace

RuleBook<KitchenDragRow>& kitchen_drag_rows() {
    static RuleBook<KitchenDragRow> book(
        "drag rows", [](const KitchenDragRow& a, const KitchenDragRow& b) -> std::string {
            // A tag row and a name row are not compared, since names and tags are independent; an
            // object that fits both gets both.
            if (a.tag.empty() != b.tag.empty()) return {};
            const bool same =
                a.tag.empty()
                    ? !shared_name(names_of(a.name, a.count), names_of(b.name, b.count)).empty()
                    : a.tag == b.tag;
            return same ? row_text(a) + " and " + row_text(b) : std::string();
        });
    return book;
}

RuleBook<KitchenSnapFamily>& kitchen_snap_families() {
    static RuleBook<KitchenSnapFamily> book(
        "snap families", [](const KitchenSnapFamily& a, const KitchenSnapFamily& b) -> std::string {
            // Only the item names are compared, so two families may share outlines.
            const std::string n =
                shared_name(names_of(a.items, a.count), names_of(b.items, b.count));
            return n.empty() ? std::string()
                             : family_text(a) + " and " + family_text(b) + " (both hold " + n + ")";
        });
    return book;
}

bool add_kitchen_row(std::string_view room, KitchenDragRow row) {
    return register_rule(kitchen_drag_rows(), room, row);
}

bool add_kitchen_snap_family(std::string_view room, KitchenSnapFamily family) {
    return register_rule(kitchen_snap_families(), room, family);
}

void show_pointer(rt::Scene& scene, const std::string& name, bool on) {
    show_sprite(scene.find(name), on);
}

void show_tagged_pointers(rt::Scene& scene, std::vector<rt::ObjectHandle>& found,
                          const std::string& tag, bool on, int child) {
    // The list then holds this call's finds alone, not those of an earlier press.
    found.clear();
    for (rt::GameObject* o : scene.find_all_with_tag(tag)) {
        found.emplace_back(o);
        show_sprite(child < 0 ? o : o->child(child), on);
    }
}

void show_outline(rt::Scene& scene, const std::string& name, bool held) {
    // A snapped item gets no release, so its rows do not run again and the outline stays opaque
    // instead of being hidden here.
    set_alpha(scene.find(name), held ? 0.5f : 0);
}

}  // namespace game
