#include "Catalogue.h"

#include "Effects.h"
#include "Song.h"

namespace synth {

std::vector<SoundRecipe> Catalogue() {
    using Style = Song::Style;
    std::vector<SoundRecipe> list;
    auto takes = [&](const std::string& name, int count, Wave (*make)(int)) {
        for (int i = 0; i < count; ++i)
            list.push_back({"units/" + name + "-" + std::to_string(i + 1) + ".wav", [make, i] { return make(i); }});
    };
    takes("strike", 3, Strike);
    takes("grunt", 3, Grunt);
    takes("hit", 3, Hit);
    takes("death", 2, Death);
    takes("step", 2, Step);
    list.push_back({"skills/whoosh.wav", Whoosh});
    list.push_back({"skills/throw.wav", Throw});
    list.push_back({"skills/boom.wav", Boom});
    list.push_back({"skills/chain.wav", ChainRattle});
    list.push_back({"ui/click.wav", Click});
    list.push_back({"ui/thump.wav", Thump});
    list.push_back({"ui/swoosh.wav", Swoosh});
    list.push_back({"stings/win.wav", WinSting});
    list.push_back({"stings/lose.wav", LoseSting});
    // Menu: I-vi-IV-V in C at 96 bpm, 16 bars (40 s).
    list.push_back({"music/menu.wav", [] {
                        return Song(Style::Calm, 96, 16, {{60, false}, {57, true}, {53, false}, {55, false}}, 11).Render();
                    }});
    // Levels: i-VI-III-VII in A minor at 128 bpm, 24 bars (45 s).
    list.push_back({"music/battle.wav", [] {
                        return Song(Style::Driving, 128, 24, {{57, true}, {53, false}, {60, false}, {55, false}}, 23).Render();
                    }});
    // Bosses and duels: i-VI-iv-V in D minor at 112 bpm, 20 bars (about 43 s).
    list.push_back({"music/showdown.wav", [] {
                        return Song(Style::Tense, 112, 20, {{62, true}, {58, false}, {55, true}, {57, false}}, 37).Render();
                    }});
    return list;
}

}  // namespace synth
