#pragma once

#include <unordered_map>

#include "engine/core/Ref.h"

namespace pa {

// Maps the objects and components of an original tree to their copies while cloning, so that
// references pointing inside the tree point inside the copy; references to anything outside it
// are kept as they are.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { map_[&original] = &copy; }

    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        T* target = ref.get();
        if (!target) return {};
        if (Object* copy = Find(target)) return Ref<T>(static_cast<T*>(copy));
        return ref;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace pa
