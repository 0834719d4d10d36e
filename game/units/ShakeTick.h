#pragma once

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace pa::game {

// One tick of the jitter that damaged things and the health bar share: take back the last
// offset, move by a fresh random one within ±amplitude on each axis, and on the last tick
// return to rest. Returns true on that last tick, when the caller stops its repeating call.
inline bool ShakeTick(Transform& t, Random& random, float amplitude, Vec3& offset, int& ticksLeft) {
    t.SetPosition(t.position() - offset);
    const float x = random.Range(-amplitude, amplitude);
    const float y = random.Range(-amplitude, amplitude);
    const float z = random.Range(-amplitude, amplitude);
    offset = Vec3(x, y, z);
    t.SetPosition(t.position() + offset);
    if (--ticksLeft > 0) return false;
    t.SetPosition(t.position() - offset);
    offset = Vec3(0);
    return true;
}

}  // namespace pa::game
