/*
 * Looks up the optional download service, null when absent, and gives replays an offer that only
 * logs.
 */
#include "engine/platform/RecordingDownload.h"

#include "engine/core/World.h"

namespace pa {

RecordingDownload* RecordingDownload::Find(const World& world) { return world.Service<RecordingDownload>(); }

void ReplayedRecordingDownload::Offer(World& world) {
    world.log().Info("the recording's download was asked for here; a replay has nothing to hand over");
}

}  // namespace pa
