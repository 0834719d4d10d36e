/*
 * Checks which sound clips units and interface objects start, by reading what a recording audio
 * back end was asked to play. SoundScene builds one unit whose attack, skill and impact sounds all
 * go through a single speaker, and gives each list one clip with a telling name. The tests issue
 * commands on the controller, receptor or caller and then compare the names Heard returns, in the
 * order the clips started. Heard also empties the record, so each comparison covers only what
 * happened since the previous call.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CombatArena.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "game/skills/SmashSkill.h"
#include "game/skills/StrikeSkill.h"
#include "game/units/ImpactSoundController.h"
#include "game/units/UISfxCaller.h"
#include "game/units/UISfxController.h"
#include "game/units/UnitSoundController.h"

namespace pa::test {
namespace {

using namespace pa::game;

// Only the path and the length are filled in, which is enough because the tests look at paths and
// playing counts. The folder and the .wav ending matter: Heard cuts exactly these off again.
AudioClipRef Clip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = "audio/test/" + name + ".wav";
    clip->length = 0.3f;
    return AudioClipRef(std::shared_ptr<const AudioClip>(clip));
}

// A unit with a speaker, one clip in each of its lists and an impact sound controller, in a
// world whose sound goes to the recording back end.
struct SoundScene {
    CombatArena arena;
    NullAudioBackend* audio = nullptr;
    UnitRig unit;
    UnitSoundController* sounds = nullptr;

    SoundScene() {
        audio = arena.world.AddService(AudioSystem::CreateNull()).null();
        unit = arena.MakeUnit("U", Vec3(0));
        auto* speaker = unit.root->AddComponent<AudioSource>();
        sounds = unit.root->AddComponent<UnitSoundController>();
        sounds->speaker = Ref<AudioSource>(speaker);
        sounds->strikeSounds = {Clip("strike")};
        sounds->gruntSounds = {Clip("grunt")};
        sounds->skillSounds = {Clip("skill")};
        unit.controller->sounds = Ref<UnitSoundController>(sounds);
        auto* impact = unit.root->AddComponent<ImpactSoundController>();
        impact->speaker = Ref<AudioSource>(speaker);
        impact->hitSounds = {Clip("hit")};
        impact->deadSounds = {Clip("death")};
        unit.receptor->impactSounds = Ref<ImpactSoundController>(impact);
        // One frame passes before a test gives its first command, so commands meet a scene that
        // has already been updated once.
        arena.RunFrames(1);
    }
    std::vector<std::string> Heard() {
        std::vector<std::string> names;
        // The name lies between the last slash and the ending; the 5 stands for that slash and the
        // four characters of ".wav". For "audio/test/strike.wav" the slash is at 10 and the size
        // is 21, so 21 - 10 - 5 = 6 characters from position 11 give "strike".
        for (const std::string& path : audio->ClipsStarted())
            names.push_back(path.substr(path.rfind('/') + 1, path.size() - path.rfind('/') - 5));
        audio->ClearRecords();
        return names;
    }
};

TEST(SoundControllers, AttacksStrikeEveryTimeAndGruntAboutHalfTheTime) {
    SoundScene s;
    int grunts = 0;
    const int attacks = 400;
    for (int i = 0; i < attacks; ++i) {
        // No frame runs inside this loop, so nothing that depends on time passing could make the
        // unit ready again; the flag is set by hand.
        s.unit.stats->attackReady = true;
        ASSERT_TRUE(s.unit.controller->Attack());
        std::vector<std::string> heard = s.Heard();
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front(), "strike");
        if (heard.size() == 2) {
            EXPECT_EQ(heard[1], "grunt") << "the grunt follows the strike";
            ++grunts;
        }
        ASSERT_LE(heard.size(), 2u);
    }
    // With an even chance, 400 attacks give 200 grunts on average with a standard deviation of 10.
    // The open bounds of 160 and 240 are four deviations away, wide enough for chance but not for
    // a clearly different rate.
    EXPECT_GT(grunts, attacks * 4 / 10);
    EXPECT_LT(grunts, attacks * 6 / 10);
}

TEST(SoundControllers, SmashAddsItsOwnSkillSoundStrikeDoesNot) {
    for (bool smash : {true, false}) {
        SCOPED_TRACE(smash ? "smash" : "strike");
        SoundScene s;
        Skill* skill = smash ? static_cast<Skill*>(s.unit.root->AddComponent<SmashSkill>())
                             : static_cast<Skill*>(s.unit.root->AddComponent<StrikeSkill>());
        s.unit.controller->attachedSkill = Ref<Skill>(skill);
        ASSERT_TRUE(s.unit.controller->Skill());
        // The parentheses pick the constructor that takes a count and a value: smash expects
        // "skill" twice, strike once.
        EXPECT_EQ(s.Heard(), std::vector<std::string>(smash ? 2 : 1, "skill"));
        s.arena.RunFrames(1);
        // The clips last 0.3 s, far longer than the single frame just run, so a second sound that
        // cut off the first would show as a count of 1.
        EXPECT_EQ(s.audio->PlayingCount(), smash ? 2 : 1) << "one-shots overlap";
    }
}

TEST(SoundControllers, ImpactSoundsFollowTheReceptor) {
    SoundScene s;
    s.unit.receptor->TakeDamage(30, 1);
    s.unit.receptor->TakeDamage(30, 1);  // refused: silent
    EXPECT_EQ(s.Heard(), std::vector<std::string>{"hit"});
    // The new second argument, 2, gets this blow accepted where the repeated 1 was refused. Being
    // the lethal one, it must sound as a hit first and as a death after it.
    s.unit.receptor->TakeDamage(70, 2);
    EXPECT_EQ(s.Heard(), (std::vector<std::string>{"hit", "death"}));
}

TEST(SoundControllers, EmptyListsAndMissingControllersPlayNothing) {
    SoundScene s;
    s.sounds->strikeSounds.clear();
    s.sounds->gruntSounds.clear();
    // This first attack relies on the unit starting out ready; the second one below has to set the
    // flag again.
    ASSERT_TRUE(s.unit.controller->Attack());
    EXPECT_TRUE(s.Heard().empty());
    s.unit.controller->sounds = nullptr;
    s.unit.stats->attackReady = true;
    ASSERT_TRUE(s.unit.controller->Attack()) << "a unit without sounds attacks silently";
    EXPECT_TRUE(s.Heard().empty());
}

TEST(SoundControllers, InterfaceSoundsPickUniformlyOnTheirOwnRandomNumbersThroughTheirCallers) {
    SoundScene s;
    SceneObject& ui = s.arena.world.CreateObject("Ui");
    auto* speaker = ui.AddComponent<AudioSource>();
    auto* sfx = ui.AddComponent<UISfxController>();
    sfx->speaker = Ref<AudioSource>(speaker);
    sfx->clickSounds = {Clip("a"), Clip("b"), Clip("c")};
    sfx->thumpSounds = {Clip("thump")};
    sfx->swooshSounds = {Clip("swoosh")};
    auto* caller = ui.AddComponent<UISfxCaller>();
    caller->soundController = Ref<UISfxController>(sfx);
    // The game's own random numbers go on as if no interface sound had been picked: a seeded
    // fight plays out the same whatever the player tapped or which panel swooshed in.
    Random untouched = s.arena.world.random();
    for (int i = 0; i < 300; ++i) caller->PlayClick();
    // The variable holds a copy of the generator taken before the clicks. Both draw their next
    // number here, and they agree only if 300 clicks took nothing from the world's own sequence.
    EXPECT_EQ(s.arena.world.random().Range(0, 1 << 30), untouched.Range(0, 1 << 30));
    std::vector<std::string> clicks = s.Heard();
    for (const char* name : {"a", "b", "c"}) {
        // Three clips share 300 clicks, so each expects 100 with a standard deviation of about 8;
        // 70 and 130 lie more than three deviations out.
        const auto n = std::count(clicks.begin(), clicks.end(), name);
        EXPECT_GT(n, 70) << name;
        EXPECT_LT(n, 130) << name;
    }
    caller->PlayThump();
    caller->PlaySwoosh();
    EXPECT_EQ(s.Heard(), (std::vector<std::string>{"thump", "swoosh"}));
    // A caller without a controller must ignore the click quietly instead of failing.
    caller->soundController = nullptr;
    caller->PlayClick();
    EXPECT_TRUE(s.Heard().empty());
}

}  // namespace
}  // namespace pa::test
