/*
 * Asks for the world's recording download at two moments: at creation, to withdraw the button when
 * there is none, and again at each press.
 */
#include "game/menus/RecordingOption.h"

#include "engine/core/World.h"
#include "engine/ui/UIRect.h"
#include "engine/platform/RecordingDownload.h"
#include "game/menus/OfferedOption.h"

namespace pa::game {

void RecordingOption::Describe(TypeBuilder<RecordingOption>& t) {
    t.Field("panel", &RecordingOption::panel);
    t.Field("panelShrink", &RecordingOption::panelShrink);
    t.Operation("Download", &RecordingOption::Download);
}

void RecordingOption::OnCreate() {
    if (!RecordingDownload::Find(world())) WithdrawOption(object(), panel, panelShrink);
}

void RecordingOption::Download() {
    // Looked up afresh, not kept from OnCreate; when none is found, the press does nothing.
    if (RecordingDownload* download = RecordingDownload::Find(world())) download->Offer(world());
}

PA_REGISTER_COMPONENT(RecordingOption)

}  // namespace pa::game
