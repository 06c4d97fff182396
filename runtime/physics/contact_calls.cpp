/*
 * Turns each listed contact into script calls on both objects, in list order. One check goes along
 * with each round of calls and asks the colliders and Physics for their present state, so it sees
 * what earlier handlers changed. It counts on the step having finished, when Physics already holds
 * the new pairs as touching.
 */
#include "runtime/physics/contact_calls.h"

#include "runtime/physics/box_collider.h"
#include "runtime/physics/script_calls.h"

namespace rt {

namespace {

void tell(const Physics& physics, const Contact& contact) {
    BoxCollider& a = *contact.a;
    BoxCollider& b = *contact.b;
    const bool ended = contact.phase == Contact::Phase::end;
    // An ended pair is by definition no longer touching; the others must still be.
    auto still_on = [&] { return a.live() && b.live() && physics.touching(a, b) != ended; };
    auto both_sides = [&](auto&& call) {
        tell_scripts(a.object(), still_on, [&](Script& s) { call(s, b); });
        tell_scripts(b.object(), still_on, [&](Script& s) { call(s, a); });
    };
    switch (contact.phase) {
        case Contact::Phase::begin:
            both_sides([](Script& s, BoxCollider& other) { s.on_contact_enter(other); });
            // A second full round, so the on_contact_enter calls of both objects come before the
            // first on_collision_start_2d.
            if (contact.body_2d)
                both_sides([](Script& s, BoxCollider& other) { s.on_collision_start_2d(other); });
            return;
        case Contact::Phase::stay:
            both_sides([](Script& s, BoxCollider& other) { s.on_contact_stay(other); });
            return;
        case Contact::Phase::end:
            both_sides([](Script& s, BoxCollider& other) { s.on_contact_exit(other); });
            return;
    }
}

}  // namespace

void tell_contacts(const Physics& physics, const std::vector<Contact>& contacts) {
    for (const Contact& contact : contacts) tell(physics, contact);
}

}  // namespace rt
