#include "game/menus/SavedMark.h"

#include "engine/core/World.h"
#include "engine/store/SaveStatus.h"

namespace pa::game {

void SavedMark::Describe(TypeBuilder<SavedMark>& t) {
    t.Field("text", &SavedMark::text);
    t.Field("savedText", &SavedMark::savedText);
}

void SavedMark::OnEnable() {
    Text* t = text.get();
    if (t && shown_) t->text = plain_;
    if (t) plain_ = t->text;
    shown_ = false;
    ticket_ = 0;
    const SaveStatus* status = SaveStatus::Of(world());
    committedAtEnable_ = status ? status->committed() : 0;
}

void SavedMark::OnUpdate() {
    const SaveStatus* status = SaveStatus::Of(world());
    Text* t = text.get();
    if (shown_ || !status || !t) return;
    // The panel shows as its level ends, and the save that goes with it follows in the same
    // frame: the first frame after is when the writes to wait for are known.
    if (ticket_ == 0) {
        if (status->committed() <= committedAtEnable_) return;
        ticket_ = status->committed();
    }
    if (!status->Durable(ticket_)) return;
    t->text = plain_ + savedText;
    shown_ = true;
}

PA_REGISTER_COMPONENT(SavedMark)

}  // namespace pa::game
