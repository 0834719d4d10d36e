#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/WorldService.h"

namespace pa {

// Writes to the world's trace what a player would see change on screen: a text's new words, an
// image's fill (to the hundredth), a UI element switched on or off, a group's alpha reaching or
// leaving 0 or 1. Game code sets these fields directly, so the watcher compares each frame's end
// with what it last wrote. InstallPlayServices installs it, last, for runs that write a trace.
class UITraceWatcher : public WorldService {
public:
    void EndFrame(World& world) override;

private:
    struct Seen {
        bool active = false;
        std::string text;
        int fill = -1;   // hundredths; -1 before the first sight
        int alpha = -1;  // 0, 1 (in between) or 2
    };
    using Key = std::shared_ptr<detail::Life>;
    std::map<Key, Seen, std::owner_less<Key>> seen_;
};

}  // namespace pa
