#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace pa::game {

// The progress screen, reached from Settings where the platform offers a ProgressTransfer (a
// browser): whether the browser keeps the saves, the home-screen advice where that keeps them
// safer, and the player's own copy of them. "Export progress" hands over a small file of every
// saved value; "Import progress" asks for one, checks it and makes it the whole progress, or
// says plainly why not (damaged, not a progress file, from a newer version) and changes nothing.
class ProgressPanel : public Component {
public:
    static constexpr const char* FileName = "pocket-arena-progress.json";

    Ref<Text> keeping;  // "Saves: kept until you clear them" and the like
    Ref<Text> hint;     // optional: the home-screen advice, empty where it does not apply
    Ref<Text> result;   // what the last export or import did

    void Export();
    void Import();

    static void Describe(TypeBuilder<ProgressPanel>& t);
    void OnEnable() override;
    void OnUpdate() override;

private:
    void ShowKeeping();
    void Take(const std::string& text);
    void Say(const std::string& text);
};

}  // namespace pa::game
