#include "game/flow/PendingProgress.h"

#include <memory>

#include "engine/core/GameServices.h"
#include "engine/core/World.h"
#include "engine/store/IntStore.h"

namespace pa::game {

PendingProgress& PendingProgress::Of(World& world) { return world.RequireService<PendingProgress>(); }

std::optional<int> PendingProgress::Find(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void PendingProgress::Retry(World& world) {
    IntStore* store = world.Service<IntStore>();
    if (!store) return;
    for (auto it = values_.begin(); it != values_.end();) {
        try {
            store->SetInt(it->first, it->second);
            world.log().Info("progress saved at last: " + it->first + " = " + std::to_string(it->second));
            it = values_.erase(it);
        } catch (const StoreError&) {
            // Still refused; a store that waits for a lock would only be asked again now.
            return;
        }
    }
}

void PendingProgress::BeginFrame(World& world) {
    // Unscaled time: a paused game still gets its progress saved.
    const double now = world.time().unscaledTime;
    if (values_.empty() || now - lastTry_ < RetrySeconds) return;
    lastTry_ = now;
    Retry(world);
}

PA_REGISTER_GAME_SERVICE(PendingProgress)

}  // namespace pa::game
