/*
 * Holds the scene's objects, finds them by name, tag, path or component type, and drives
 * components from awake through start and update to destruction. Adding a component or activating
 * its object awakens it, at once or when the open batch closes; a script is then queued for
 * run_starts(), and run_updates() calls it once it has started. Removals and destroys just join
 * queues, which flush_removals() empties at the end of the frame, so raw pointers in the lists
 * stay valid until then. Callbacks may change the scene while a pass runs, so the passes walk
 * copies, swapped-out queues or fixed counts.
 */
#include "runtime/scene/scene.h"

#include <algorithm>

#include "runtime/script/script.h"

namespace rt {

namespace {
void erase_one(std::vector<GameObject*>& v, GameObject* o) {
    auto it = std::find(v.begin(), v.end(), o);
    if (it != v.end()) v.erase(it);
}

// Keeps an index list in creation order when an object joins it late (a rename, a new tag).
void insert_ordered(std::vector<GameObject*>& v, GameObject* o) {
    // Joining with serial 7, an object goes between serials 5 and 9. Lookups that return the first
    // match rely on this order.
    auto it = std::upper_bound(v.begin(), v.end(), o, [](GameObject* a, GameObject* b) {
        return a->serial() < b->serial();
    });
    v.insert(it, o);
}

// Visits a parent before its children. The child list is copied so that f may change the hierarchy
// during the walk.
template <class F>
void for_each_in_subtree(GameObject& o, F&& f) {
    f(o);
    for (GameObject* c : std::vector<GameObject*>(o.children())) for_each_in_subtree(*c, f);
}
}  // namespace

Scene::~Scene() {
    // Tear down without callbacks: the engine is going away.
    for (auto& o : objects_) o->components_.clear();
    objects_.clear();
}

GameObject* Scene::create(std::string name, GameObject* parent) {
    // The new serial is the highest so far, so appending to the index lists keeps them in creation
    // order without a search.
    auto o = std::make_shared<GameObject>(*this, std::move(name), next_serial_++);
    GameObject* raw = o.get();
    objects_.push_back(std::move(o));
    by_name_[raw->name()].push_back(raw);
    by_tag_[raw->tag()].push_back(raw);
    if (parent) raw->set_parent_raw(parent);
    return raw;
}

void Scene::destroy(GameObject* object) {
    // The whole subtree is marked but just its top is queued, so a later destroy of a marked
    // descendant does nothing.
    if (!object || object->destroy_pending_) return;
    for_each_in_subtree(*object, [](GameObject& o) { o.destroy_pending_ = true; });
    destroy_queue_.push_back(object);
}

GameObject* Scene::first_active(const Index& index, std::string_view key) {
    auto it = index.find(key);
    if (it == index.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->active_in_hierarchy()) return o;
    return nullptr;
}

GameObject* Scene::find(std::string_view name) const {
    return first_active(by_name_, name);
}

GameObject* Scene::find_any(std::string_view name) const {
    auto it = by_name_.find(name);
    // An index list stays behind, empty, when its last object leaves, so finding the key does not
    // prove there is an object.
    return it == by_name_.end() || it->second.empty() ? nullptr : it->second.front();
}

GameObject* Scene::find_with_tag(std::string_view tag) const {
    return first_active(by_tag_, tag);
}

std::vector<GameObject*> Scene::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    find_all_with_tag(tag, out);
    return out;
}

void Scene::find_all_with_tag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    auto it = by_tag_.find(tag);
    if (it == by_tag_.end()) return;
    out.reserve(it->second.size());
    for (GameObject* o : it->second)
        if (o->active_in_hierarchy()) out.push_back(o);
}

namespace {
// The path's first name, and the rest after its '/'.
std::string_view first_part(std::string_view path, std::string_view& rest) {
    // "room/tools/duster" gives "room" and leaves "tools/duster". Without a slash the whole text
    // is the name and the rest is empty.
    const std::size_t slash = path.find('/');
    rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    return path.substr(0, slash);
}

GameObject* match_path(GameObject* o, std::string_view path) {
    std::string_view rest;
    if (o->name() != first_part(path, rest)) return nullptr;
    if (rest.empty()) return o;
    // Siblings may share a name, so when one branch fails further down the next one is tried.
    for (GameObject* c : o->children())
        if (GameObject* m = match_path(c, rest)) return m;
    return nullptr;
}
}  // namespace

GameObject* Scene::find_path(std::string_view path) const {
    if (path.empty()) return nullptr;
    for (const auto& o : objects_)
        if (!o->parent())
            if (GameObject* m = match_path(o.get(), path)) return m;
    return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->parent()) out.push_back(o.get());
    return out;
}

const std::vector<Component*>& Scene::typed(std::type_index t) const {
    // A shared empty list lets an unknown type return a reference without adding an entry to the
    // map.
    static const std::vector<Component*> none;
    auto it = by_type_.find(t);
    return it == by_type_.end() ? none : it->second;
}

void Scene::on_renamed(GameObject& o, const std::string& old_name) {
    // The object already carries its new name here, so the old one must be passed in to find the
    // list it leaves.
    erase_one(by_name_[old_name], &o);
    insert_ordered(by_name_[o.name()], &o);
}

void Scene::on_retagged(GameObject& o, const std::string& old_tag) {
    erase_one(by_tag_[old_tag], &o);
    insert_ordered(by_tag_[o.tag()], &o);
}

void Scene::on_component_added(GameObject& o, Component& c) {
    // typeid gives the component's actual class, so a lookup by a base class does not find it.
    by_type_[std::type_index(typeid(c))].push_back(&c);
    if (c.is_script()) scripts_.push_back(static_cast<Script*>(&c));
    if (!o.active_in_hierarchy()) return;
    if (batch_depth_ > 0)
        awake_queue_.push_back(Handle<Component>(&c));
    else
        awaken(c);
}

void Scene::end_batch() {
    // Batches nest: with two open, the first close lowers the depth to 1 and the second releases
    // the queue. A close with none open is ignored.
    if (batch_depth_ == 0 || --batch_depth_ > 0) return;
    // The queue is moved out first because an awake may open another batch and add to
    // awake_queue_.
    auto queue = std::move(awake_queue_);
    awake_queue_.clear();
    for (auto& h : queue)
        if (Component* c = h.get(); c && c->object().active_in_hierarchy()) awaken(*c);
}

void Scene::awaken(Component& c) {
    if (c.awoken_ || c.removal_pending_) return;
    // Set before the callback, so that on_awake switching its own object off and on cannot awaken
    // it twice. Queuing the start first also places this script ahead of those awoken from inside
    // its on_awake.
    c.awoken_ = true;
    if (c.is_script()) start_queue_.push_back(Handle<Component>(&c));
    c.on_awake();
}

void Scene::on_component_remove_requested(Component& c) {
    remove_queue_.push_back(&c);
}

void Scene::on_activation_changed(GameObject& o) {
    if (o.active_in_hierarchy())
        awaken_subtree(o);
    else
        deactivate_subtree(o, true);
}

void Scene::awaken_subtree(GameObject& o) {
    if (!o.active_self()) return;
    // The copy keeps the components alive and the loop valid while callbacks add or remove some.
    // One added meanwhile is handled by on_component_added.
    for (const auto& c : std::vector<std::shared_ptr<Component>>(o.components())) {
        if (c->removal_pending_) continue;
        if (!c->awoken_) {
            if (batch_depth_ > 0)
                awake_queue_.push_back(Handle<Component>(c.get()));
            else
                awaken(*c);
        } else {
            c->on_reactivated();
        }
        if (!o.active_in_hierarchy()) return;  // a callback switched it off again
    }
    for (GameObject* child : std::vector<GameObject*>(o.children())) awaken_subtree(*child);
}

void Scene::deactivate_subtree(GameObject& o, bool is_root) {
    // The root may have just switched itself off; below it, switched-off parts were off already.
    if (!is_root && !o.active_self()) return;
    // A component that never awoke gets no on_deactivated, since it was not running.
    for (const auto& c : std::vector<std::shared_ptr<Component>>(o.components()))
        if (c->awoken_ && !c->removal_pending_) c->on_deactivated();
    for (GameObject* child : std::vector<GameObject*>(o.children()))
        deactivate_subtree(*child, false);
}

// Nothing to update: run_starts() and run_updates() read the enabled flag on each pass.
void Scene::on_enabled_changed(Component&) {}

void Scene::keep_across_loads(GameObject& o) {
    o.kept_ = true;
}

void Scene::run_starts() {
    // Three lists kept between frames, so that scripts waiting to start cost no allocation.
    starting_.swap(start_queue_);
    // From here on start_queue_ collects just the scripts awoken by the starts below, while
    // starting_ stays unchanged under the loop.
    start_queue_.clear();
    waiting_.clear();
    for (auto& h : starting_) {
        auto* s = static_cast<Script*>(h.get());
        if (!s || s->started_ || s->removal_pending()) continue;
        if (!s->enabled() || !s->object().active_in_hierarchy()) {
            waiting_.push_back(h);  // starts once it is enabled and active
            continue;
        }
        // Set before the call, so the script counts as started even while start() is running.
        s->started_ = true;
        s->start();
    }
    starting_.clear();
    // Scripts woken during these starts were queued meanwhile; keep them after the waiting ones.
    waiting_.insert(waiting_.end(), start_queue_.begin(), start_queue_.end());
    // If A is still disabled and B was awoken by a start, the next call sees A, then B.
    start_queue_.swap(waiting_);
}

void Scene::run_updates() {
    // Components are freed, and leave this list, only at the end of the frame, so counting along
    // it is safe without a copy; scripts added meanwhile first update next frame.
    for (std::size_t i = 0, n = scripts_.size(); i < n && i < scripts_.size(); ++i) {
        Script* s = scripts_[i];
        // Requiring started_ guarantees that start() comes before the first update().
        if (!s->started_ || !s->enabled() || s->removal_pending()) continue;
        if (!s->object().active_in_hierarchy()) continue;
        s->update();
    }
}

void Scene::forget_component(Component& c) {
    // Must run while the component is still alive, because typeid reads the object to find its
    // list.
    auto& list = by_type_[std::type_index(typeid(c))];
    auto it = std::find(list.begin(), list.end(), &c);
    if (it != list.end()) list.erase(it);
    if (c.is_script()) std::erase(scripts_, static_cast<Script*>(&c));
}

namespace {
template <class T>
void give_back_room(std::vector<T>& taken, std::vector<T>& queue) {
    if (!queue.empty() || queue.capacity() >= taken.capacity()) return;
    taken.clear();
    queue.swap(taken);
}
}  // namespace

void Scene::flush_removals() {
    // Removal callbacks may remove or destroy more; go on until nothing is left.
    for (int round = 0; round < 64 && (!remove_queue_.empty() || !destroy_queue_.empty());
         ++round) {
        // Callbacks add to the emptied queues, and the next round takes those entries. What is
        // still queued after 64 rounds waits for the next call.
        auto removals = std::move(remove_queue_);
        remove_queue_.clear();
        for (Component* c : removals) {
            GameObject& o = c->object();
            if (o.destroy_pending_) continue;  // goes with its object below
            auto it = std::find_if(o.components_.begin(), o.components_.end(),
                                   [&](const auto& p) { return p.get() == c; });
            if (it == o.components_.end()) continue;
            // Keeps the component alive through its own callback and erasure. Its position is
            // looked up again afterwards, since on_destroyed may have changed the component list
            // and invalidated the iterator.
            std::shared_ptr<Component> keep = *it;
            forget_component(*c);
            if (c->awoken_ && !c->stopped_) {
                c->stopped_ = true;
                c->on_destroyed();
            }
            o.components_.erase(std::find(o.components_.begin(), o.components_.end(), keep));
        }
        auto destroys = std::move(destroy_queue_);
        destroy_queue_.clear();
        for (GameObject* o : destroys) destroy_now(o);
        // The lists' room goes back to the queues when nothing was queued meanwhile, so the
        // next frame that removes something does not allocate them again.
        give_back_room(removals, remove_queue_);
        give_back_room(destroys, destroy_queue_);
    }
}

void Scene::destroy_now(GameObject* root) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& p) { return p.get() == root; });
    // Until root is found in objects_ nothing may read through it: if it was moved under an object
    // queued earlier, it may be freed by now.
    if (it == objects_.end()) return;  // already gone with an ancestor
    std::vector<GameObject*> doomed;
    for_each_in_subtree(*root, [&](GameObject& o) { doomed.push_back(&o); });
    // All on_destroyed calls come before the objects leave the indexes, so a callback can still
    // look up the rest of the subtree.
    for (GameObject* o : doomed)
        for (const auto& c : std::vector<std::shared_ptr<Component>>(o->components_)) {
            forget_component(*c);
            c->removal_pending_ = true;
            if (c->awoken_ && !c->stopped_) {
                c->stopped_ = true;
                c->on_destroyed();
            }
        }
    if (root->parent_) std::erase(root->parent_->children_, root);
    root->parent_ = nullptr;
    // Takes over ownership as objects_ lets go, so that no object is freed while others are still
    // being unlinked.
    std::vector<std::shared_ptr<GameObject>> keep;
    for (GameObject* o : doomed) {
        erase_one(by_name_[o->name()], o);
        erase_one(by_tag_[o->tag()], o);
        auto oi = std::find_if(objects_.begin(), objects_.end(),
                               [&](const auto& p) { return p.get() == o; });
        if (oi != objects_.end()) {
            keep.push_back(*oi);
            objects_.erase(oi);
        }
    }
    // Freed here, after every index has let go.
    for (auto& o : keep) o->components_.clear();
}

void Scene::clear_for_load() {
    // Earlier requests are finished first, so roots() lists what is left. The kept flag is read on
    // roots alone: a kept child goes with a root that is not kept.
    flush_removals();
    for (GameObject* root : roots())
        if (!root->kept_) destroy(root);
    flush_removals();
    // Drops starts whose component is gone; scripts on kept objects stay queued.
    std::erase_if(start_queue_, [](auto& h) { return !h; });
}

}  // namespace rt
