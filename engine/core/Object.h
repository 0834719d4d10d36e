#pragma once

#include <memory>
#include <string>

namespace pa {

class Object;

namespace detail {
// Shared by an object and every handle to it. The target is cleared the moment the object is
// destroyed, so handles read as none at once even though the memory lives until the frame ends.
struct Life {
    Object* target = nullptr;
};
}  // namespace detail

// Base of everything a Ref can point at: scene objects, transforms and components.
class Object {
public:
    Object() : life_(std::make_shared<detail::Life>(detail::Life{this})) {}
    virtual ~Object() { life_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment the object was destroyed.
    bool IsAlive() const { return life_->target != nullptr; }
    const std::shared_ptr<detail::Life>& life() const { return life_; }

protected:
    friend class World;
    void MarkDestroyed() { life_->target = nullptr; }

private:
    std::shared_ptr<detail::Life> life_;
};

}  // namespace pa
