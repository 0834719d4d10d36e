/*
 * Builds the list pairing each output path with a function that renders it. Nothing is synthesised
 * while the list is built; the work happens when a recipe's make is called.
 */
#include "Catalogue.h"

#include "Effects.h"
#include "Song.h"
#include "Track.h"

namespace synth {

std::vector<SoundRecipe> Catalogue() {
    std::vector<SoundRecipe> list;
    // File names count from 1 but variants from 0: "units/strike-1.wav" calls Strike(0). The inner
    // lambda copies make and i, since it outlives the loop; the track recipes below copy their
    // track likewise.
    auto takes = [&](const std::string& name, int count, Wave (*make)(int)) {
        for (int i = 0; i < count; ++i)
            list.push_back({"units/" + name + "-" + std::to_string(i + 1) + ".wav", [make, i] { return make(i); }});
    };
    takes("strike", 3, Strike);
    takes("grunt", 3, Grunt);
    takes("hit", 3, Hit);
    takes("death", 2, Death);
    takes("step", 2, Step);
    list.push_back({"props/knock.wav", Knock});
    list.push_back({"skills/whoosh.wav", Whoosh});
    list.push_back({"skills/throw.wav", Throw});
    list.push_back({"skills/boom.wav", Boom});
    list.push_back({"skills/chain.wav", ChainRattle});
    list.push_back({"ui/click.wav", Click});
    list.push_back({"ui/thump.wav", Thump});
    list.push_back({"ui/swoosh.wav", Swoosh});
    list.push_back({"stings/win.wav", WinSting});
    list.push_back({"stings/lose.wav", LoseSting});
    for (const Track& track : Tracks())
        list.push_back({"music/" + track.name + ".ogg", [track] { return Song(track).Render(); }});
    return list;
}

}  // namespace synth
