#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace pa {

// A weak handle to a scene object, transform or component. It reads as none (`!ref`,
// `ref == nullptr`) from the moment its target is destroyed; nothing keeps raw pointers across
// frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life_(target ? target->life() : nullptr) {}
    Ref(T& target) : life_(target.life()) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : life_(other.life_) {}

    // The target, or none once it was destroyed (or was never set).
    T* get() const {
        if (!life_ || !life_->target) return nullptr;
        return static_cast<T*>(life_->target);
    }
    // The target; the handle must not be none (check it first).
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // Whether the target is there.
    explicit operator bool() const { return get() != nullptr; }

    // A checked down-cast: none when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    // Forgets the target: the handle reads as never set.
    void Reset() { life_.reset(); }
    // True when this handle was given a target that has since been destroyed (as opposed to a
    // handle that was never set).
    bool IsDestroyed() const { return life_ && !life_->target; }

    // Equal when they reach the same live target (all destroyed or unset handles are equal).
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return static_cast<const Object*>(a.get()) == static_cast<const Object*>(b.get());
    }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<detail::Life> life_;
};

}  // namespace pa
