#pragma once
// Handing a step's contacts to the scripts, after the step.
//
// The list is told in its order (by pair, see Physics::take_contacts) and each entry once: it is a
// list the caller holds, so nothing a handler does (removing, disabling or destroying colliders,
// deactivating objects, making new colliders) can add to it, take from it or reorder it. For each
// pair both sides are told, each with the other's collider: first every script of the first
// collider's object, then the other object's. A begin sends on_contact_enter, then
// on_collision_start_2d when a 2D body takes part; a stay on_contact_stay; an end
// on_contact_exit.
//
// What a handler changes is seen at once by the calls still to come: once either collider of a
// pair stops being live, or its begin or stay no longer counts as touching (switched off and on
// again), neither side hears more of that pair in this step. Other pairs are told as listed.
#include <vector>

#include "runtime/physics/physics.h"

namespace rt {

void tell_contacts(const Physics& physics, const std::vector<Contact>& contacts);

}  // namespace rt
