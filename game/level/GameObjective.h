#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

// What a level asks of the player, or what makes the player lose: whole-number progress
// towards a maximum, a short progress text for the HUD, and `levelFinished` raised once when
// the maximum is reached. Whoever listens decides whether that is a win or a loss.
//
// Each kind sets itself up 0.5 s after its start-up ("SetEvents"), so that the receptors and
// goals of the same content have replaced their events by then and the listeners it adds stay.
class GameObjective : public Component {
public:
    std::string levelName;
    std::string objectiveInfo;
    bool isFinished = false;
    int progress = 0;
    int maxProgress = 0;
    // Both exist from creation and are never replaced: listeners may be added at any time.
    Event refreshProgress;
    Event levelFinished;
    std::string progressName;
    std::string progressInfo;

    static void Describe(TypeBuilder<GameObjective>& t);
    void OnStart() override;

protected:
    virtual void RenewProgressInfo() = 0;
    virtual void SetEvents() = 0;

    void AddProgress(int prog);
    void SetProgress(int prog);
    // The end of every set-up: the first text, and the HUD told. No test for completion here:
    // an objective already met at set-up finishes on its first counting step.
    void ShowFirstProgress();

    // "3/5", in plain decimal digits.
    static std::string Fraction(int count, int maximum);
    // Towards zero, held inside the int range (NaN reads as 0).
    static int Truncate(float value);

private:
    void RefreshProgress();
    void ObjectiveCompleted();
};

}  // namespace pa::game
