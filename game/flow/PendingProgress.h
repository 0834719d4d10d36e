#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/WorldService.h"

namespace pa {
class World;
}

namespace pa::game {

// What the game could not save yet (the store was locked by another program, or the disk was
// full): progress, settings, hints. The latest value of each key is kept and written again
// every few seconds until the store takes it, so nothing the player chose is lost; reads
// through ProgressStore see it meanwhile. InstallPlayServices installs it with the game's
// services; a bare world that saves needs one added.
class PendingProgress : public WorldService {
public:
    static constexpr double RetrySeconds = 3;

    // The world's pending writes; throws std::logic_error when it has none installed.
    static PendingProgress& Of(World& world);

    void Keep(const std::string& key, int value) { values_[key] = value; }
    void Forget(const std::string& key) { values_.erase(key); }
    void ForgetAll() { values_.clear(); }
    std::optional<int> Find(const std::string& key) const;
    bool empty() const { return values_.empty(); }

    // Writes what is kept; what the store still refuses stays for the next try.
    void Retry(World& world);
    void BeginFrame(World& world) override;

private:
    std::map<std::string, int> values_;
    double lastTry_ = 0;
};

}  // namespace pa::game
