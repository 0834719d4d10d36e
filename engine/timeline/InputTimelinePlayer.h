#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/timeline/InputTimeline.h"

namespace pa {

class World;

// Feeds a scripted input timeline into a world as the run's real time passes.
//
// A timeline with frame records (what --record writes) is played frame by frame instead: every
// event up to the next frame record is queued before that frame, which runs with the recorded
// time step, so the run sees exactly what the recorded one saw.
class InputTimelinePlayer {
public:
    // Throws InputTimelineError naming the file and line of a key name the game does not know.
    explicit InputTimelinePlayer(std::vector<InputEvent> events, const std::string& fileName = "input");

    // Whether the timeline carries its own frame times.
    bool recorded() const { return recorded_; }

    // What a recording says before its first frame, set before the first scene loads as it
    // was for the recorded run: the window's size, and whether it was a browser's.
    void ApplyBeforeFirstScene(World& world);
    // Queues every event due at or before `seconds` (unscaled time since the run began).
    void QueueDue(double seconds, World& world);
    // Queues the events before the next frame record and returns its time step; none once the
    // recorded frames are used up (what follows the last one is queued then).
    std::optional<float> NextFrame(World& world);
    bool finished() const { return next_ >= events_.size(); }

private:
    void Apply(const InputEvent& e, World& world);

    std::vector<InputEvent> events_;
    size_t next_ = 0;
    bool recorded_ = false;
};

}  // namespace pa
