#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"

namespace pa {
class Image;
}

namespace pa::game {

class DamageReceptor;
class PlayerControl;

// A small health bar over everything in the fight that has taken damage and still stands
// (monsters, the duel's enemy hero, crates and towers), never over the player's own hero. The
// bars are made as they are needed, as children of this HUD object, which should fill its
// canvas.
class FoeHealthBars : public Component {
public:
    Ref<PlayerControl> player;  // optional: the scene's own when not set
    Vec2 barSize{96, 14};
    Color backColor{0.02f, 0.03f, 0.05f, 0.75f};
    Color fillColor{0.91f, 0.26f, 0.23f, 1};

    // The bars showing now, for tests.
    int shownCount() const;

    static void Describe(TypeBuilder<FoeHealthBars>& t);
    void OnUpdate() override;
    void OnDisable() override;

private:
    struct Bar {
        Ref<DamageReceptor> receptor;
        Ref<SceneObject> frame;
        Ref<Image> fill;
    };
    Bar& BarFor(DamageReceptor& receptor);
    std::vector<Bar> bars_;
};

}  // namespace pa::game
