#pragma once

#include "engine/math/Math.h"
#include "engine/ui/UIDrawList.h"

namespace pa {

// Something laid over the whole UI from outside the scene, the way a phone's ads SDK puts its
// own views over the game: drawn after every canvas, and offered each pointer before them.
// Positions are window pixels (origin top left, y downwards).
class UIScreenLayer {
public:
    virtual ~UIScreenLayer() = default;

    // While true the canvases get no pointers at all (whatever they held is let go), as when a
    // full-screen view lies over the game.
    virtual bool CoversScreen() const = 0;
    // A pointer went down at `point`. Returning true takes it: the canvases do not see that
    // pointer until it is let go.
    virtual bool Press(Vec2 point) = 0;
    // A pointer this layer took went up at `point`, having gone down at `pressPoint`.
    virtual void Release(Vec2 pressPoint, Vec2 point) = 0;
    // What the layer shows now, appended after the canvases' items.
    virtual void AppendDrawItems(UIDrawList& list, Vec2 screenPixels) const = 0;
};

}  // namespace pa
