#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace pa::game {

// A small "saved" tick on a panel that appears after a save (the win panel): once every write
// the game committed up to the panel's first frame is durable (see SaveStatus), `savedText` is
// added to `text`. Until then, and where nothing was written, the text stays as it is: the
// mark never claims more than the store has kept.
class SavedMark : public Component {
public:
    Ref<Text> text;
    std::string savedText = "  \u00b7  Saved \u2713";

    bool shown() const { return shown_; }

    static void Describe(TypeBuilder<SavedMark>& t);
    void OnEnable() override;
    void OnUpdate() override;

private:
    std::string plain_;
    std::uint64_t committedAtEnable_ = 0;
    std::uint64_t ticket_ = 0;
    bool shown_ = false;
};

}  // namespace pa::game
