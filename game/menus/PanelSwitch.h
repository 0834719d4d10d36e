#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

// Brings a panel over another one and back: the pause card gives way to the settings or the
// help and comes back when they close. Sits on the panel it opens. When the panel goes away
// with its parent (the pause panel hidden by resuming), the covered one is put back too, so the
// next pause starts from the card again.
class PanelSwitch : public Component {
public:
    Ref<SceneObject> covered;  // optional: hidden while the panel is open

    void Open();
    void Close();

    static void Describe(TypeBuilder<PanelSwitch>& t);
    void OnDisable() override;
};

}  // namespace pa::game
