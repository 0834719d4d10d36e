#pragma once

#include "engine/ui/UIScreenLayer.h"

namespace pa {

class World;

// The world's SaveStatus notice on the screen: a small strip at the top, over every canvas,
// in plain words ("Progress can't be saved right now"), while there is one. Play goes on under
// it; a tap on the strip puts it away (it comes back with a new failure). Nothing else of the
// screen is taken.
class SaveNotice : public UIScreenLayer {
public:
    explicit SaveNotice(World& world) : world_(world) {}

    // Lays the notice over `world`'s UI once.
    static SaveNotice& Attach(World& world);

    // Where the strip is drawn on a screen of `screenPixels`; empty when there is no notice.
    struct Layout {
        bool shown = false;
        Vec2 min{0}, max{0};
        float fontPixels = 0;
    };
    Layout LayoutFor(Vec2 screenPixels) const;

    bool CoversScreen() const override { return false; }
    bool Press(Vec2 point) override;
    void Release(Vec2 pressPoint, Vec2 point) override;
    void AppendDrawItems(UIDrawList& list, Vec2 screenPixels) const override;

private:
    World& world_;
};

}  // namespace pa
