#include "game/level/SurviveObjective.h"

#include <string>

namespace pa::game {

void SurviveObjective::Describe(TypeBuilder<SurviveObjective>& t) {
    t.Inherit<GameObjective>();
    t.Field("time", &SurviveObjective::time);
    t.Operation("AddTime", &SurviveObjective::AddTime);
}

void SurviveObjective::SetEvents() {
    maxProgress = Truncate(time);
    // Never cancelled: the seconds go on after the end, and so does the text.
    CallRepeating("AddTime", 1, 1);
    ShowFirstProgress();
}

void SurviveObjective::AddTime() { AddProgress(1); }

void SurviveObjective::RenewProgressInfo() {
    // Past the end the seconds left go negative, and the text with them: "0:0-1".
    const int left = maxProgress - progress;
    const int minutes = left / 60;
    const int seconds = left % 60;
    progressInfo = std::to_string(minutes) + ":" + (seconds <= 9 ? "0" : "") + std::to_string(seconds);
}

PA_REGISTER_COMPONENT(SurviveObjective)

}  // namespace pa::game
