#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"
#include "game/menus/CameraGlide.h"

namespace pa::game {

// The level screen: steps through one series of levels with a next and a previous arrow
// (wrapping round at both ends), glides the camera to a view of the shown level, stores the
// shown level as the one to play under the bare "current-level" key, and offers the play
// button only for levels already reached.
class LevelSelectionManager : public Component {
public:
    Ref<SceneObject> cam;
    std::vector<Ref<Transform>> cameraPositions;  // one view per level index, 0..maxIndex
    Ref<SceneObject> playButton;

private:
    int index = 0;

public:
    int maxIndex = 9;

private:
    int unlockedIndex = 0;

public:
    float smoothTime = 0.3f;

private:
    CameraGlide glide;

public:
    void NextArrow();
    void PrevArrow();

    int shownIndex() const { return index; }
    int unlockedLevel() const { return unlockedIndex; }

    static void Describe(TypeBuilder<LevelSelectionManager>& t);
    void OnStart() override;
    void OnUpdate() override;

private:
    void CheckLocked();
};

}  // namespace pa::game
