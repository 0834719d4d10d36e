/*
 * Plays level scenes built by LevelSceneRig frame by frame and checks how the director runs them:
 * the timed intro, the one ending that counts, pausing, the ads and the tracker. A test builds a
 * rig, calls Start, runs to a chosen moment, acts, and then reads the panels, the report, the
 * store or the log of ad calls. Moments are seconds from the first frame, and many are chosen
 * against the intro, whose last step falls at 4.5 s. UniversalFunction holds static state that
 * outlives a rig, so it is reset around every test and before each case of the table of endings.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AdsService.h"
#include "engine/input/Input.h"
#include "game/level/GameObjective.h"
#include "game/state/UniversalFunction.h"
#include "game/units/UnitController.h"
#include "tests/game/level/LevelSceneRig.h"

namespace pa::test {
namespace {

using game::UniversalFunction;
using Lose = LevelOptions::Lose;

class LevelDirector : public ::testing::Test {
protected:
    // Reset before as well as after, so that a test neither inherits state, such as a pause, from
    // an earlier one nor leaves it to the next.
    void SetUp() override { UniversalFunction::ResetForTests(); }
    void TearDown() override { UniversalFunction::ResetForTests(); }
};

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The banner and interstitial calls after start-up, with their times from the first frame.
std::vector<std::pair<std::string, double>> ShowsAndHides(LevelSceneRig& s) {
    std::vector<std::pair<std::string, double>> out;
    // Other kinds of call are left out and the log's order is kept, so a test can compare the
    // result entry by entry.
    for (const AdCallRecord& r : AdsService::Of(s.world).calls().records())
        if (r.call == AdCall::Show || r.call == AdCall::Hide) out.emplace_back(Describe(r), r.time - s.startTime);
    return out;
}

TEST_F(LevelDirector, TheSetUpOfALevelSceneFollowsItsTimeline) {
    LevelSceneRig s;
    // A state of the scene and the moment it should first hold. The scene is looked at once a
    // frame, so the state has to last until the next look.
    struct Milestone {
        const char* what;
        double at;
        std::function<bool(LevelSceneRig&)> seen;
    };
    const std::vector<Milestone> timeline = {
        {"the intro starts: title up, subtitle and controls hidden", 0,
         [](auto& r) { return r.Active("Title") && !r.Active("Subtitle") && !r.Active("OnScreen"); }},
        {"level 0 is cloned", 0, [](auto& r) { return r.selector->LevelObject() && r.selector->LevelObject()->name == "Level0"; }},
        {"its music plays", 0, [](auto& r) { return Contains(r.ClipsStarted(), "audio/music-0.wav"); }},
        {"the controls drive the level's hero", 0.1,
         [](auto& r) { return r.controls->unitControl.get() == r.LevelHero()->template GetComponent<game::UnitController>(); }},
        {"the camera follows the hero", 0.1,
         [](auto& r) { return r.rig->target.get() == &r.LevelHero()->Find("View")->transform(); }},
        {"the director holds the level's objective", 0.1, [](auto& r) { return r.lord->Objective() == r.selector->Level(); }},
        {"the title and subtitle texts are filled", 0.1,
         [](auto& r) { return r.TextOf("Title/Text") == "LEVEL 0" && r.TextOf("Subtitle/Text") == "BREAK THE CRATE"; }},
        {"the tracker shows the objective", 0.5,
         [](auto& r) { return r.TextOf("Tracker/Title") == "CRATES" && r.TextOf("Tracker/Progress") == "0/1"; }},
        {"the ad manager shows its banner", 1, [](auto& r) { return Contains(r.AdLines(), "Show Banner#2"); }},
        {"the title exits and the subtitle shows", 1.5,
         [](auto& r) { return r.ExitTriggers("Title") == 1 && r.Active("Subtitle"); }},
        {"the subtitle exits and the title goes", 3.5,
         [](auto& r) { return r.ExitTriggers("Subtitle") == 1 && !r.Active("Title"); }},
        {"the controls show and the subtitle goes", 4.5, [](auto& r) { return r.Active("OnScreen") && !r.Active("Subtitle"); }},
        {"the banner is hidden", 4.5, [](auto& r) { return Contains(r.AdLines(), "Hide Banner#2"); }},
    };
    // Keyed by the milestone's text, so two milestones with the same text would share one time.
    std::map<std::string, double> seenAt;
    auto look = [&] {
        // The first sighting is kept; a state that still holds in later frames does not move its
        // time.
        for (const Milestone& m : timeline)
            if (!seenAt.count(m.what) && m.seen(s)) seenAt[m.what] = s.Now();
    };
    s.Start();
    // A look right after Start lets the milestones due at 0 be noted before another frame passes.
    look();
    while (s.Now() < 6) {
        s.world.Frame(LevelSceneRig::FrameDt);
        look();
    }
    for (const Milestone& m : timeline) {
        SCOPED_TRACE(m.what);
        // This has to come before the lookups below: operator[] would add a missing entry as 0,
        // and a milestone due at 0 would then pass without having been seen.
        ASSERT_TRUE(seenAt.count(m.what)) << "never seen";
        // Seen in the frame in which its call fell due.
        EXPECT_GE(seenAt[m.what], m.at - 1e-4);
        // At 60 frames a second a step due at 1.5 s may be seen up to about 1.517 s; the 1e-4
        // allows for rounding.
        EXPECT_LE(seenAt[m.what], m.at + LevelSceneRig::FrameDt + 1e-4);
    }
    EXPECT_EQ(s.lord->Phases(), 4);
    // Counted again at the end, because a second exit trigger after the milestone was noted would
    // otherwise go unnoticed.
    EXPECT_EQ(s.ExitTriggers("Title"), 1);
    EXPECT_EQ(s.ExitTriggers("Subtitle"), 1);
    EXPECT_FALSE(s.lord->IsFinished());
    EXPECT_EQ(s.report->outcome, "running");
}

// Each case runs a new level to actAt, carries out its acts in order and expects the outcome of
// the first one that ends the level, with no trace of the other ending.
TEST_F(LevelDirector, TheFirstEndingWins) {
    enum class End { None, Won, Lost };
    struct Case {
        const char* name;
        Lose lose;
        double actAt;
        std::vector<std::function<void(LevelSceneRig&)>> acts;
        End ending;
    };
    auto breakCrate = [](LevelSceneRig& s) { s.BreakCrate(); };
    auto killPlayer = [](LevelSceneRig& s) { s.KillPlayer(); };
    // That puts its end at 3.5 s, so its cases act at 2 s, while it is still running, and 4 s is
    // safely past it.
    auto clockRunsOut = [](LevelSceneRig& s) { s.RunUntil(4); };  // the 3 s clock counts from 0.5 s
    // Carried out of the level by a boundary: removed without a death event.
    auto removePlayer = [](LevelSceneRig& s) { s.world.Destroy(*s.LevelHero()); };
    // Used at 0 s, before the director takes up the level's hero and objective at 0.1 s: the death
    // goes unheard and the level stays "running".
    auto killHeroAtOnce = [](LevelSceneRig& s) {
        s.LevelHero()->GetComponent<game::DamageReceptor>()->TakeDamage(10000, 99);
    };
    const std::vector<Case> cases = {
        {"the crate breaks", Lose::None, 5, {breakCrate}, End::Won},
        {"the player dies", Lose::None, 5, {killPlayer}, End::Lost},
        {"the player is removed without dying", Lose::None, 5, {removePlayer}, End::Lost},
        {"the lose objective finishes", Lose::Untracked, 2, {clockRunsOut}, End::Lost},
        {"death, then the crate", Lose::None, 5, {killPlayer, breakCrate}, End::Lost},
        {"the crate, then death", Lose::None, 5, {breakCrate, killPlayer}, End::Won},
        {"the crate, then the clock", Lose::Untracked, 2, {breakCrate, clockRunsOut}, End::Won},
        {"the clock, then the crate", Lose::Untracked, 2, {clockRunsOut, breakCrate}, End::Lost},
        {"a win during the intro", Lose::None, 2, {breakCrate}, End::Won},
        {"a death before the director listens", Lose::None, 0, {killHeroAtOnce}, End::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UniversalFunction::ResetForTests();
        LevelOptions options;
        options.lose = c.lose;
        LevelSceneRig s(options);
        s.Start();
        s.RunUntil(c.actAt);
        // Taken after the start-up and just before the acts, so writes made earlier are not held
        // against a loss.
        const size_t storeWritesBefore = s.store->writes().size();
        for (const auto& act : c.acts) act(s);
        const double endedAt = s.Now();
        // Long enough for both the intro's last step and the ads 0.75 s after an ending: an act at
        // 2 s is followed to 6 s, one at 5 s to about 6.5 s.
        s.RunUntil(std::max(endedAt, 4.5) + 1.5);

        const bool won = c.ending == End::Won, lost = c.ending == End::Lost, ended = won || lost;
        EXPECT_EQ(s.lord->IsFinished(), ended);
        EXPECT_EQ(s.Active("Finish"), ended);
        EXPECT_EQ(s.Active("Win"), won);
        EXPECT_EQ(s.Active("GameOver"), lost);
        EXPECT_EQ(s.report->outcome, won ? "won" : lost ? "lost" : "running");
        // The ending's clip replaces the music, and only the first ending's.
        EXPECT_EQ(Contains(s.ClipsStarted(), "audio/win.wav"), won);
        EXPECT_EQ(Contains(s.ClipsStarted(), "audio/lose.wav"), lost);
        // Only a win advances the progress.
        if (won) {
            // Level 0 was played, so a win makes level 1 both the current and the highest unlocked
            // one.
            EXPECT_EQ(s.store->GetInt("current-level"), 1);
            EXPECT_EQ(s.store->GetInt("unlocked-level"), 1);
        } else {
            EXPECT_EQ(s.store->writes().size(), storeWritesBefore);
        }
        // The camera stops; the controls go, but an intro still running shows them again.
        if (ended) {
            EXPECT_FALSE(s.rig->target);
        }
        // A win at 5 s leaves them hidden. A win at 2 s hides them too, but the intro's step at
        // 4.5 s brings them back, so they are expected on screen.
        EXPECT_EQ(s.Active("OnScreen"), !ended || c.actAt < 4.5);
        // The ads come once, with the first ending.
        const auto ads = ShowsAndHides(s);
        EXPECT_EQ(std::count_if(ads.begin(), ads.end(), [](auto& a) { return a.first == "Show Interstitial#3"; }),
                  ended ? 1 : 0);
    }
}

TEST_F(LevelDirector, TheAdsFollowTheIntroAndComeThreeQuartersOfASecondAfterTheEnding) {
    LevelSceneRig s;
    s.Start();
    s.RunUntil(6);
    s.BreakCrate();
    const double endedAt = s.Now();
    s.RunUntil(8);
    const auto ads = ShowsAndHides(s);
    const std::vector<std::string> expected = {"Show Banner#2", "Hide Banner#2", "Show Banner#2", "Show Interstitial#3"};
    // An assertion that stops the test, since the loop below indexes two lists of four entries by
    // the number of ads found.
    ASSERT_EQ(ads.size(), expected.size());
    // The first pair belongs to the intro. The second comes with the ending: a crate broken at
    // about 6 s brings both at about 6.75 s, banner first.
    const double times[] = {1, 4.5, endedAt + 0.75, endedAt + 0.75};
    for (size_t i = 0; i < ads.size(); ++i) {
        EXPECT_EQ(ads[i].first, expected[i]);
        EXPECT_NEAR(ads[i].second, times[i], LevelSceneRig::FrameDt + 1e-4) << expected[i];
    }
    EXPECT_NE(AdsService::Of(s.world).OnScreen(), nullptr) << "the interstitial is up";

    // Without an ad manager the intro and the ending run the same, with no ad calls at all.
    LevelOptions noAds;
    noAds.ads = false;
    LevelSceneRig bare(noAds);
    bare.Start();
    bare.RunUntil(5);
    EXPECT_TRUE(bare.Active("OnScreen"));
    bare.KillPlayer();
    bare.RunUntil(7);
    EXPECT_TRUE(bare.Active("GameOver"));
    // The whole log is empty, not just its shows and hides.
    EXPECT_TRUE(AdsService::Of(bare.world).calls().records().empty());
}

TEST_F(LevelDirector, EscapePausesAndResumesTheGame) {
    LevelSceneRig s;
    s.Start();
    s.RunUntil(1);
    // At 1 s the intro is between two steps, with the title's exit due at 1.5 s; the count must
    // not move during the pause.
    const int phases = s.lord->Phases();

    s.PressEscape();
    const double pausedAt = s.world.time().time;
    EXPECT_EQ(s.world.time().timeScale, 0);
    EXPECT_TRUE(UniversalFunction::isPaused);
    EXPECT_TRUE(s.Active("Pause"));
    // Three real seconds: no scaled time passes, so the intro and the clocks wait.
    for (int i = 0; i < 180; ++i) s.world.Frame(LevelSceneRig::FrameDt);
    // Compared exactly: had time run on, it would be near 4 s and the subtitle would have come and
    // gone.
    EXPECT_EQ(s.world.time().time, pausedAt);
    EXPECT_EQ(s.lord->Phases(), phases);
    EXPECT_FALSE(s.Active("Subtitle"));

    s.PressEscape();
    EXPECT_EQ(s.world.time().timeScale, 1);
    EXPECT_FALSE(UniversalFunction::isPaused);
    EXPECT_FALSE(s.Active("Pause"));
    // From about 1 s this reaches 1.6 s, just past the step at 1.5 s. The pause has neither used
    // up the wait nor started it again.
    s.RunFor(0.6);
    EXPECT_TRUE(s.Active("Subtitle")) << "the intro goes on where it stopped";

    // The panel's buttons pause and resume by name, and an ending's ads wait for the resume.
    s.RunUntil(6);
    s.BreakCrate();
    // The call by name pauses even after the ending, when Escape no longer does, as
    // AnEndedLevelDoesNotPause checks.
    s.lord->Invoke("Pause");
    EXPECT_EQ(s.world.time().timeScale, 0);
    // Two real seconds, well over the ads' wait of 0.75 s, which therefore has to count in scaled
    // time.
    for (int i = 0; i < 120; ++i) s.world.Frame(LevelSceneRig::FrameDt);
    EXPECT_FALSE(Contains(s.AdLines(), "Show Interstitial#3"));
    s.lord->Invoke("UnPause");
    s.RunFor(0.8);
    EXPECT_TRUE(Contains(s.AdLines(), "Show Interstitial#3"));
}

TEST_F(LevelDirector, LosingFocusPausesALevelUntilThePlayerResumesIt) {
    LevelSceneRig s;
    s.Start();
    s.RunUntil(1);
    Input& input = Input::Of(s.world);
    // Away and back before the next frame: the level still pauses.
    input.QueueFocus(false);
    input.QueueFocus(true);
    s.world.Frame(LevelSceneRig::FrameDt);
    EXPECT_TRUE(UniversalFunction::isPaused);
    EXPECT_TRUE(s.Active("Pause"));
    EXPECT_EQ(s.world.time().timeScale, 0);
    for (int i = 0; i < 120; ++i) s.world.Frame(LevelSceneRig::FrameDt);  // paused: no scaled time
    EXPECT_TRUE(UniversalFunction::isPaused) << "regaining focus does not resume by itself";

    // Already paused by the player: losing focus leaves it paused, and Escape resumes.
    input.QueueFocus(false);
    s.world.Frame(LevelSceneRig::FrameDt);
    EXPECT_TRUE(UniversalFunction::isPaused);
    input.QueueFocus(true);
    s.PressEscape();
    EXPECT_FALSE(UniversalFunction::isPaused);
    EXPECT_EQ(s.world.time().timeScale, 1);
}

TEST_F(LevelDirector, AnEndedLevelDoesNotPause) {
    LevelSceneRig s;
    s.Start();
    s.RunUntil(6);
    s.BreakCrate();
    // Past the 0.75 s wait, so the ending has fully played out before Escape and a focus loss are
    // both tried.
    s.RunFor(1);
    s.PressEscape();
    Input::Of(s.world).QueueFocus(false);
    s.world.Frame(LevelSceneRig::FrameDt);
    EXPECT_FALSE(UniversalFunction::isPaused);
    EXPECT_FALSE(s.Active("Pause"));
    EXPECT_TRUE(s.Active("Win"));
    EXPECT_EQ(s.world.time().timeScale, 1);
}

TEST_F(LevelDirector, TheTrackerFollowsTheObjectiveTheLevelAsksFor) {
    // The three levels have no lose objective, one the tracker leaves alone, and one it shows in
    // place of the level's own objective.
    for (Lose lose : {Lose::None, Lose::Untracked, Lose::Tracked}) {
        SCOPED_TRACE(static_cast<int>(lose));
        LevelOptions options;
        options.lose = lose;
        LevelSceneRig s(options);
        s.Start();
        s.RunUntil(1.6);
        const bool clock = lose == Lose::Tracked;
        EXPECT_EQ(s.TextOf("Tracker/Title"), clock ? "TIME LEFT" : "CRATES");
        // At 1.6 s the 3 s clock, counting from 0.5 s, has about 1.9 s left, which reads 0:02 and
        // is not cut down to 0:01.
        EXPECT_EQ(s.TextOf("Tracker/Progress"), clock ? "0:02" : "0/1");
        EXPECT_EQ(s.lord->TrackedObjective(), clock ? s.selector->LoseLevel() : s.selector->Level());
        // The level's objective wins either way.
        s.BreakCrate();
        EXPECT_EQ(s.report->outcome, "won");
        // Breaking the crate moves its own count from 0/1 to 1/1 at once, while a tracked clock
        // keeps its text although the level is won.
        EXPECT_EQ(s.TextOf("Tracker/Progress"), clock ? "0:02" : "1/1");
    }
}

}  // namespace
}  // namespace pa::test
