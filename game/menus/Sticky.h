#pragma once

#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

// Keeps its scene object alive across scene loads. Several scenes may each carry a copy so
// that whichever the game starts in has one; when a scene brings a newcomer while an older
// kept object lives, the newcomer settles which stays: a newcomer of the same `type` yields to
// the older object, one of another type (or one told to `createNew`) removes it. The older
// object's `returnedEvent` tells it that a scene of its kind came back (the menu after a level:
// its music, silenced by the level's, starts again).
class Sticky : public Component {
public:
    int type = 0;
    bool createNew = false;
    Event returnedEvent;

    // Lets the kept object go: for a UI control wired in content.
    void Dispose();

    static void Describe(TypeBuilder<Sticky>& t);
    void OnCreate() override;

private:
    bool keep = true;
};

}  // namespace pa::game
