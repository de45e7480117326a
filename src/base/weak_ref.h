#pragma once

#include <memory>

namespace base {

/// The base of anything that a WeakRef may point at.
class Referable {
public:
    Referable() = default;
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

    bool expired() const { return !*alive_; }

protected:
    ~Referable() { expire(); }

    /// Empties every WeakRef to this object, ahead of its destruction.
    void expire() { *alive_ = false; }

private:
    template <class>
    friend class WeakRef;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// A pointer that does not own, and turns null when its object goes. For one thread.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T& object) : WeakRef(&object) {}
    WeakRef(T* object)
        : object_(object),
          alive_(object ? static_cast<const Referable*>(object)->alive_ : nullptr) {}

    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* object_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace base
