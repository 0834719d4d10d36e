#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa {
class UIRect;
}

namespace pa::game {

// The pause panel's "Download recording" button: shown only where the run records and the
// platform can hand the recording to the player (a browser page opened with ?record); there
// its Download gives the player the file that replays the run so far. Elsewhere it is hidden as
// the scene starts, and `panel` (optional) loses `panelShrink` reference pixels of height.
class RecordingOption : public Component {
public:
    Ref<UIRect> panel;
    float panelShrink = 0;

    static void Describe(TypeBuilder<RecordingOption>& t);
    void OnCreate() override;
    void Download();
};

}  // namespace pa::game
