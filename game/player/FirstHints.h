#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"

namespace pa {
class Text;
class UIGroup;
}  // namespace pa

namespace pa::game {

// The first level's hints, shown once in a player's life: move, then attack, then use the
// skill. Each hint waits for the player to do it (or, with a `giveUpTime` above 0, moves on
// after that many seconds anyway), in the words of what the player is using: touch, keys (also
// for a mouse player) or a gamepad, changing as soon as the player takes up another. The store
// remembers that they were shown as soon as the first one appears.
class FirstHints : public Component {
public:
    std::string storeKey = "hints-shown";
    // One text per hint (move, attack, skill) for each way of playing.
    std::vector<std::string> touchHints;
    std::vector<std::string> keysHints;
    std::vector<std::string> gamepadHints;
    float startDelay = 5;   // seconds: after the level's title, when the controls are up
    float holdTime = 1.2f;  // seconds a hint stays once done
    float giveUpTime = 0;   // seconds; 0: a hint waits for the player however long it takes
    Ref<Text> text;
    Ref<UIGroup> panel;

    // -1 before the first hint and after the last, else the hint showing.
    int shownHint() const { return shown_; }

    static void Describe(TypeBuilder<FirstHints>& t);
    void OnStart() override;
    void OnUpdate() override;

private:
    enum class Stage { Waiting, Showing, Done };
    bool HintDone() const;
    void Show(int hint);
    void ShowWords();
    void Hide();

    Stage stage_ = Stage::Waiting;
    int shown_ = -1;
    float clock_ = 0;      // since the level started, then since the hint showed
    float doneFor_ = -1;   // seconds since the hint was done; -1 while not done
    Vec3 startPosition_{0};
    const std::vector<std::string>* words_ = nullptr;  // the set the hint is shown in
};

}  // namespace pa::game
