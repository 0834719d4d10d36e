#pragma once

#include <string>
#include <vector>

#include "engine/app/InputTimeline.h"

namespace pa {

class Input;

// Feeds a scripted input timeline into a world's input as the run's real time passes.
class InputTimelinePlayer {
public:
    // Throws InputTimelineError naming the file and line of a key name the game does not know.
    explicit InputTimelinePlayer(std::vector<InputEvent> events, const std::string& fileName = "input");

    // Queues every event due at or before `seconds` (unscaled time since the run began).
    void QueueDue(double seconds, Input& input);
    bool finished() const { return next_ >= events_.size(); }

private:
    std::vector<InputEvent> events_;
    size_t next_ = 0;
};

}  // namespace pa
