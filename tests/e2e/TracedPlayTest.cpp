/*
 * Plays shipped scenes headless on autopilot and checks the story told by the trace: which sound,
 * animation, ad call, HUD text or camera step came in which frame. Play stores the progress, runs
 * the game once and parses its output into a Played, whose records stay in the order written. The
 * tests filter those records by type and match them with each other by object and frame, or with
 * the counters of the summary. The duel tests share a single run, while the survival and level
 * screen tests each make their own.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/math/Math.h"
#include "support/RunProcess.h"
#include "support/SavedProgress.h"
#include "support/TempFolder.h"
#include "tools/common/ChildProcess.h"

namespace pa::test {
namespace {

using Json = nlohmann::json;

// What can only be seen from outside a run through its trace: sounds, animation triggers,
// ad calls and the HUD, in the shipped levels played by the autopilot.
struct Played {
    Json summary;
    std::vector<Json> records;

    // Returns copies in trace order, which the tests on clocks, dials and endings rely on. A
    // record without a type throws and so fails the test.
    std::vector<Json> Of(const std::string& type) const {
        std::vector<Json> out;
        for (const Json& r : records)
            if (r.at("type") == type) out.push_back(r);
        return out;
    }
};

// `input`, when given, is the input timeline the run plays.
Played Play(const std::string& name, const std::string& scene, const std::map<std::string, int>& progress,
            const std::string& seconds, const std::string& seed, const std::string& input = "") {
    TempFolder scratch("traced-" + name);
    SaveProgress(scratch.path / "data", progress);
    const auto trace = scratch.path / "trace.jsonl";
    std::vector<std::string> args = {"--headless", "--autoplay", "--scene", scene, "--seconds", seconds, "--seed", seed,
                                     "--data-dir", (scratch.path / "data").string(), "--trace", trace.string()};
    if (!input.empty()) {
        scratch.Write("input.txt", input);
        args.insert(args.end(), {"--input", (scratch.path / "input.txt").string()});
    }
    const ProcessResult run = RunGame(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    Played played;
    played.summary = Json::parse(run.out);
    std::istringstream lines(tools::ReadWholeFile(trace));
    // Each line must be a complete JSON value. A line cut short makes parse throw instead of being
    // skipped.
    for (std::string line; std::getline(lines, line);) played.records.push_back(Json::parse(line));
    return played;
}

// Searching backwards from position 0 can match only at the very start, so a prefix found later in
// the text does not count.
bool StartsWith(const Json& text, const std::string& prefix) { return text.get<std::string>().rfind(prefix, 0) == 0; }

// The duel, won by the autopilot: hits, skills of both heroes, one death, the ending.
class TracedDuel : public ::testing::Test {
protected:
    // The game is played once for the whole suite and the tests only read the result. A test that
    // changed it would affect those after it.
    static void SetUpTestSuite() { duel = new Played(Play("duel", "duel", {}, "12", "2")); }
    static void TearDownTestSuite() { delete duel; }
    static Played* duel;
};
Played* TracedDuel::duel = nullptr;

TEST_F(TracedDuel, EveryHitSoundsFromTheUnitHitAndTheLoserDiesWithItsCry) {
    int hitSounds = 0;
    // Each hit sound is counted and must come from an object below DuelArena/. The total is then
    // held against the game's own hit counter, so a silent hit and a doubled sound both show.
    for (const Json& s : duel->Of("sound.play"))
        if (StartsWith(s.at("clip"), "audio/units/hit-")) {
            ++hitSounds;
            EXPECT_TRUE(StartsWith(s.at("object"), "DuelArena/")) << s.dump();
        }
    EXPECT_EQ(hitSounds, duel->summary.at("counters").at("hits")) << duel->summary.dump();

    const auto endings = duel->Of("level.end");
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(endings[0].at("outcome"), "won");
    std::vector<std::string> cries;
    // A cry is noted as object@frame. The comparison with a one-element list demands three things
    // at once: a single death sound, from the opponent's hero, in the very frame in which the
    // level ended.
    for (const Json& s : duel->Of("sound.play"))
        if (StartsWith(s.at("clip"), "audio/units/death-")) cries.push_back(s.at("object").get<std::string>() + "@" + s.at("frame").dump());
    EXPECT_EQ(cries, std::vector<std::string>{"DuelArena/EnemySpawn/Vex@" + endings[0].at("frame").dump()});
}

TEST_F(TracedDuel, EveryHitMakesTheUnitHitReactUnlessItDies) {
    // Both maps count events per object@frame. Two hits on one unit in the same frame give a count
    // of 2, and comparing the maps checks those counts as well as the keys, so one trigger for two
    // sounds would fail.
    std::map<std::string, int> sounded, triggered;
    for (const Json& s : duel->Of("sound.play"))
        if (StartsWith(s.at("clip"), "audio/units/hit-")) ++sounded[s.at("object").get<std::string>() + "@" + s.at("frame").dump()];
    std::vector<Json> triggers;
    for (const Json& t : duel->Of("anim.trigger"))
        if (t.at("parameter") == "hit") {
            ++triggered[t.at("object").get<std::string>() + "@" + t.at("frame").dump()];
            triggers.push_back(t);
        }
    EXPECT_FALSE(triggered.empty());
    EXPECT_EQ(triggered, sounded) << "the hit reaction is asked for where the hit sounds";
    // A strike or skill asked for in the same frames goes first; the reaction comes after it.
    const auto states = duel->Of("anim.state");
    // The state may be entered in the trigger's own frame or in any later one. Death counts too,
    // since a unit killed by the hit has no reaction left to show.
    for (const Json& t : triggers) {
        bool reacted = false;
        for (const Json& s : states)
            if (s.at("object") == t.at("object") && s.at("frame").get<int>() >= t.at("frame").get<int>() &&
                (s.at("state") == "hit" || s.at("state") == "death"))
                reacted = true;
        EXPECT_TRUE(reacted) << "no hit reaction (nor death) after " << t.dump();
    }
}

TEST_F(TracedDuel, EverySkillTriggeredSoundsFromItsUnitInTheSameFrame) {
    // The maps are compared both ways: a skill without its sound fails, and so does a skill sound
    // without a trigger. The check for an empty map keeps a duel without skills from passing.
    std::map<std::string, int> triggered, sounded;
    for (const Json& t : duel->Of("anim.trigger"))
        if (t.at("parameter") == "skill") ++triggered[t.at("object").get<std::string>() + "@" + t.at("frame").dump()];
    for (const Json& s : duel->Of("sound.play"))
        if (StartsWith(s.at("clip"), "audio/skills/")) ++sounded[s.at("object").get<std::string>() + "@" + s.at("frame").dump()];
    EXPECT_FALSE(triggered.empty());
    EXPECT_EQ(sounded, triggered);
}

TEST_F(TracedDuel, TheBannerAndThenTheInterstitialShowThreeQuartersOfASecondAfterTheEnding) {
    const double end = duel->Of("level.end").at(0).at("t");
    std::vector<std::string> after;
    // Ad calls from before the ending are passed over. The rest must fall between 0.73 and 0.77 s
    // after it, and as both share that moment, their order is the order of the records.
    for (const Json& r : duel->records) {
        if (r.at("type") != "ad" || r.at("t").get<double>() < end) continue;
        after.push_back(r.at("call").get<std::string>() + " " + r.value("format", ""));
        EXPECT_NEAR(r.at("t").get<double>() - end, 0.75, 0.02) << r.dump();
    }
    EXPECT_EQ(after, (std::vector<std::string>{"Show Banner", "Show Interstitial"}));
}

// Free play's survival level: the HUD counts the time left down a second at a time, and the
// skill button's dial refills after each use.
TEST(TracedSurvival, TheHudCountsTheSecondsDownAndTheSkillDialRefillsAfterEachUse) {
    const Played run = Play("survival", "level", {{"current-level", 5}}, "16", "1");
    std::vector<Json> clock;
    for (const Json& t : run.Of("ui.text")) {
        if (t.at("path") == "HUD/Tracker/Title") {
            EXPECT_EQ(t.at("text"), "TIME LEFT");
        }
        if (t.at("path") == "HUD/Tracker/Progress") clock.push_back(t);
    }
    ASSERT_GE(clock.size(), 10u);
    EXPECT_EQ(clock[0].at("text"), "1:00");
    for (size_t i = 1; i < clock.size(); ++i) {
        char expected[8];
        // The first text is 1:00, so entry i shows 60 - i seconds: entry 1 is 0:59 and entry 12 is
        // 0:48. The two-digit padding matters only below ten seconds, which a 16 second run does
        // not reach.
        std::snprintf(expected, sizeof expected, "0:%02zu", 60 - i);
        EXPECT_EQ(clock[i].at("text"), expected);
        EXPECT_NEAR(clock[i].at("t").get<double>() - clock[i - 1].at("t").get<double>(), 1.0, 1e-3);
    }

    // The player's hero, by the name the HUD shows ("GORM" for .../Gorm).
    std::string hero;
    for (const Json& t : run.Of("ui.text"))
        if (t.at("path") == "HUD/Status/Name") hero = t.at("text");
    // Compares the last part of the object's path, in capitals, with the name on the HUD. If no
    // name was seen, nothing matches, and the counts of drops and skills then differ. The cast to
    // unsigned char is needed because toupper is undefined for negative values.
    auto isHero = [&](const std::string& path) {
        std::string name = path.substr(path.rfind('/') + 1);
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return !hero.empty() && name == hero;
    };
    std::vector<int> skillFrames;
    for (const Json& t : run.Of("anim.trigger"))
        if (t.at("parameter") == "skill" && isHero(t.at("object"))) skillFrames.push_back(t.at("frame"));
    std::vector<int> dropFrames;
    // No fill has been seen yet; -1 keeps the first record from being taken for a drop or a jump.
    double last = -1;
    for (const Json& f : run.Of("ui.fill")) {
        if (f.at("path") != "HUD/Controls/Skill/Cooldown") continue;
        const double fill = f.at("fill");
        if (last >= 0 && fill < last) dropFrames.push_back(f.at("frame"));
        // A use shows as a fall of any size, while a rise may be at most 0.05 per record. Going
        // from 0.50 to 0.54 passes, from 0.50 to 0.60 fails, and from 0.90 to 0 is noted above as
        // a use.
        EXPECT_TRUE(last < 0 || fill < last || fill - last <= 0.05) << "the dial refills step by step: " << f.dump();
        last = fill;
    }
    ASSERT_FALSE(dropFrames.empty()) << "the autopilot used its skill";
    ASSERT_EQ(dropFrames.size(), skillFrames.size());
    // The sizes were asserted equal, so the drops and the hero's skill triggers can be paired by
    // index. Each pair may lie up to three frames apart.
    for (size_t i = 0; i < dropFrames.size(); ++i) EXPECT_LE(std::abs(dropFrames[i] - skillFrames[i]), 3) << i;
}


// The level screen's arrows glide the camera to the next level's view and back: it sets off
// from where it stood, passes through points ever closer to the view, frame after frame, and
// comes to rest on it.
TEST(TracedMenus, TheLevelScreensArrowsGlideTheCameraToEachViewAndBack) {
    // The taps are two seconds apart, which leaves the first glide time to arrive before the
    // second sets off.
    const Played run = Play("level-screen", "level-selection", {}, "5", "1",
                            "0.5 key tap right\n"
                            "2.5 key tap left\n");
    const auto glides = run.Of("camera.glide");
    ASSERT_EQ(glides.size(), 2u);
    EXPECT_EQ(glides[0].at("view"), 1);
    EXPECT_EQ(glides[1].at("view"), 0);
    auto vec = [](const Json& v) { return Vec3(v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()); };
    EXPECT_LT(glm::distance(vec(glides[1].at("to")), vec(glides[0].at("from"))), 0.01f) << "back where it started";

    for (const Json& glide : glides) {
        const Vec3 from = vec(glide.at("from")), to = vec(glide.at("to"));
        // Without a real distance to cover, the checks on getting closer would say little.
        ASSERT_GT(glm::distance(from, to), 1.0f) << glide.dump();
        // The records of this glide's camera from its start to its arrival.
        auto at = std::find(run.records.begin(), run.records.end(), glide);
        // The first step is expected in the frame of the glide record itself, and each later one
        // exactly a frame on.
        int frame = glide.at("frame");
        float left = glm::distance(from, to);
        int moves = 0;
        // Records of other types lie in between and are skipped. Every camera record up to the
        // arrival must belong to this camera.
        for (auto r = std::next(at); r != run.records.end(); ++r) {
            const std::string type = r->at("type");
            if (type.rfind("camera.", 0) != 0) continue;
            ASSERT_EQ(r->at("object"), glide.at("object")) << r->dump();
            ASSERT_EQ(r->at("frame"), frame) << "one step a frame, none missed: " << r->dump();
            const float now = glm::distance(vec(r->at("position")), to);
            EXPECT_LT(now, left) << "ever closer: " << r->dump();
            left = now;
            ++frame;
            if (type == "camera.arrive") break;
            ASSERT_EQ(type, "camera.move") << r->dump();
            EXPECT_GT(now, 0.01f) << r->dump();
            ++moves;
        }
        // This also catches a glide that never arrives: the loop then runs out of records with
        // left still above 0.01, as each move is required to be.
        EXPECT_LE(left, 0.01f) << "arrived on the view: " << glide.dump();
        EXPECT_GE(moves, 5) << "a glide, not a jump: " << glide.dump();
    }
}

}  // namespace
}  // namespace pa::test
