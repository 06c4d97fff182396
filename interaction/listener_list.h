#pragma once
// Parameterless listeners that other code adds and removes; called in the order added. A
// listener may add or remove listeners while the list is being called: the call goes through a
// copy, so the change takes effect from the next call.
#include <functional>
#include <utility>
#include <vector>

namespace game {

class ListenerList {
public:
    using Listener = std::function<void()>;
    using Id = int;

    Id add(Listener l) {
        // Ids are unique across all lists, so one list never removes another's listener.
        static Id last_id = 0;
        listeners_.push_back({++last_id, std::move(l)});
        return last_id;
    }
    // False when no listener has that id (removed already, or never added here).
    bool remove(Id id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return true;
            }
        return false;
    }
    void clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    size_t size() const { return listeners_.size(); }

    void call() const {
        if (listeners_.empty()) return;
        const auto copy = listeners_;
        for (const auto& [id, l] : copy) l();
    }

private:
    std::vector<std::pair<Id, Listener>> listeners_;
};

}  // namespace game

namespace game {

// The press, drag and release listeners of a drag controller, each list added to and removed
// from on its own; the controller calls each list at the end of its handler.
class DragListeners {
public:
    ListenerList::Id add_down_listener(ListenerList::Listener l) { return ActionDownEvent.add(l); }
    ListenerList::Id add_move_listener(ListenerList::Listener l) { return ActionMoveEvent.add(l); }
    ListenerList::Id add_up_listener(ListenerList::Listener l) { return ActionUpEvent.add(l); }
    bool remove_down_listener(ListenerList::Id id) { return ActionDownEvent.remove(id); }
    bool remove_move_listener(ListenerList::Id id) { return ActionMoveEvent.remove(id); }
    bool remove_up_listener(ListenerList::Id id) { return ActionUpEvent.remove(id); }

protected:
    ListenerList ActionDownEvent, ActionMoveEvent, ActionUpEvent;
};

}  // namespace game
