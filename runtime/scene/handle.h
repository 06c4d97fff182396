#pragma once
// A reference to an object or component that reads as empty once its target is destroyed.
#include <memory>

namespace rt {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const std::shared_ptr<T>& p) : ptr_(p), raw_(p.get()) {}
    // From a live object or component (both are owned through shared pointers).
    Handle(T* p) {
        if (p) ptr_ = std::static_pointer_cast<T>(p->shared_from_this());
        raw_ = p;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& o)
        : ptr_(o.weak()), raw_(o.get()) {}

    // The target, or nullptr once it has been destroyed (at the end of the frame of its destroy).
    // Asking whether it is still owned is one read; locking it would be two atomic updates, on
    // every tween of every frame, for a pointer that is not kept anyway.
    T* get() const { return ptr_.expired() ? nullptr : raw_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_.reset();
        raw_ = nullptr;
    }

    const std::weak_ptr<T>& weak() const { return ptr_; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr;
};

}  // namespace rt
