/*
 * Carries the saved values out to a file and back in, and reports how that went. Export finishes
 * within its call, but Import only asks for a file; OnUpdate polls for the chosen text and passes
 * it to Take, which checks it, replaces the store and applies the settings.
 */
#include "game/menus/ProgressPanel.h"

#include <map>
#include <string>

#include "engine/core/World.h"
#include "engine/store/IntStore.h"
#include "engine/store/ProgressFile.h"
#include "engine/store/ProgressTransfer.h"
#include "game/flow/PendingProgress.h"
#include "game/menus/GameSettings.h"

namespace pa::game {

namespace {

std::string Count(size_t n) { return std::to_string(n) + (n == 1 ? " saved value" : " saved values"); }

}  // namespace

void ProgressPanel::Describe(TypeBuilder<ProgressPanel>& t) {
    t.Field("keeping", &ProgressPanel::keeping);
    t.Field("hint", &ProgressPanel::hint);
    t.Field("result", &ProgressPanel::result);
    t.Operation("Export", &ProgressPanel::Export);
    t.Operation("Import", &ProgressPanel::Import);
}

void ProgressPanel::OnEnable() {
    // Clears the result of an earlier visit.
    Say("");
    ShowKeeping();
}

void ProgressPanel::OnUpdate() {
    // The browser answers the request for persistent storage a moment after the start.
    ShowKeeping();
    ProgressTransfer* transfer = world().Service<ProgressTransfer>();
    if (!transfer) return;
    // Take is called from nowhere else, so an import completes only while this panel is being
    // updated.
    if (std::optional<std::string> text = transfer->TakeChosen()) Take(*text);
}

void ProgressPanel::ShowKeeping() {
    const ProgressTransfer* transfer = world().Service<ProgressTransfer>();
    std::string text = "Saves: ";
    // A world without the service reads as Unknown, the same as a browser that has not answered.
    switch (transfer ? transfer->keeping() : ProgressTransfer::Keeping::Unknown) {
    case ProgressTransfer::Keeping::Kept: text += "kept until you clear them"; break;
    case ProgressTransfer::Keeping::MayClear: text += "the browser may clear them"; break;
    case ProgressTransfer::Keeping::Unknown: text += "the browser has not said how long it keeps them"; break;
    }
    // This runs every frame, so the label is written only when its words change.
    if (Text* t = keeping.get(); t && t->text != text) t->text = text;
    const std::string advice = transfer && transfer->homeScreenKeepsSafer()
                                   ? "Add the game to your home screen to keep progress safe"
                                   : "";
    if (Text* h = hint.get(); h && h->text != advice) h->text = advice;
}

void ProgressPanel::Say(const std::string& text) {
    if (Text* t = result.get()) t->text = text;
}

void ProgressPanel::Export() {
    World& w = world();
    ProgressTransfer* transfer = w.Service<ProgressTransfer>();
    IntStore* store = w.Service<IntStore>();
    if (!transfer || !store) return;
    try {
        // The file and the count in the message come from this one copy, so they agree.
        const std::map<std::string, int> values = store->Values();
        transfer->Offer(ProgressFile::Write(values), FileName);
        Say("Progress exported: " + Count(values.size()) + " in " + FileName);
    } catch (const std::exception& e) {
        w.log().Error(std::string("cannot export the progress: ") + e.what());
        Say("Progress can't be exported right now");
    }
}

void ProgressPanel::Import() {
    if (ProgressTransfer* transfer = world().Service<ProgressTransfer>()) {
        Say("Choose a progress file");
        transfer->Choose();
    }
}

void ProgressPanel::Take(const std::string& text) {
    World& w = world();
    IntStore* store = w.Service<IntStore>();
    if (!store) return;
    std::map<std::string, int> values;
    // The whole text is read into a local map before the store is touched, so a file that is
    // refused changes nothing.
    try {
        values = ProgressFile::Read(text);
    } catch (const ProgressFileError& e) {
        const std::string why = e.what();
        // Only the part before the first semicolon is shown: "damaged; bad value" would give
        // "damaged". Without a semicolon, find returns npos and substr keeps the whole message.
        Say("Not imported: " + why.substr(0, why.find(';')) + ". Nothing was changed.");
        return;
    }
    // A failed save returns here, before the waiting progress is forgotten or the settings are
    // applied.
    try {
        store->ReplaceAll(values);
    } catch (const StoreError& e) {
        w.log().Error(std::string("cannot import the progress: ") + e.what());
        Say("Not imported: the progress could not be saved; nothing was changed");
        return;
    }
    // What waited to be written is older than the imported progress.
    PendingProgress::Of(w).ForgetAll();
    // The settings live in the same store, so they are loaded again after the replacement to take
    // effect at once.
    GameSettings::Load(w).Apply(w);
    Say("Progress imported: " + Count(values.size()));
}

PA_REGISTER_COMPONENT(ProgressPanel)

}  // namespace pa::game
