/*
 * Keeps two separate records: a durable mark that trails the commit count, and one notice text
 * shared by lasting failures and a timed one-off message. BeginFrame polls the persistence layer
 * first, then expires the one-off.
 */
#include "engine/store/SaveStatus.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/store/StorePersistence.h"

namespace pa {

SaveStatus* SaveStatus::Of(World& world) { return world.Service<SaveStatus>(); }

// Bounded both ways: with 5 committed and 3 durable, 9 gives 5 and 2 leaves 3.
void SaveStatus::MarkDurable(std::uint64_t number) { durable_ = std::max(durable_, std::min(number, committed_)); }

void SaveStatus::ReportFailure(const std::string& playerText) {
    // A failure that goes on is one notice: tapped away, it stays away until saves recover.
    if (failing_ && text_ == playerText) return;
    failing_ = true;
    // Takes the notice off BeginFrame's timer, so that a failure stays up.
    once_ = false;
    shown_ = true;
    text_ = playerText;
}

void SaveStatus::ReportRecovered() {
    if (!failing_) return;
    failing_ = false;
    shown_ = false;
}

void SaveStatus::ReportUnavailable(const std::string& playerText) {
    if (once_ || failing_) return;
    once_ = true;
    onceStarted_ = false;
    shown_ = true;
    text_ = playerText;
}

void SaveStatus::BeginFrame(World& world) {
    PollStorePersistence(*this);
    if (once_ && shown_) {
        const double now = world.time().unscaledTime;
        if (!onceStarted_) {
            onceStarted_ = true;
            onceUntil_ = now + OnceSeconds;
        } else if (now >= onceUntil_) {
            shown_ = false;
        }
    }
}

}  // namespace pa
