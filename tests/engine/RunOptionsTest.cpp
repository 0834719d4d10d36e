/*
 * Feeds two text parsers directly from memory: ParseCommandLine, which turns arguments into
 * RunOptions, and ParseInputTimeline, which turns a script into a list of timed InputEvents.
 * Accepted text is checked through the fields and order of the result. Refused text sits in tables
 * that pair it with a fragment of the message its exception must carry, so rewording a message in
 * either parser means editing these tables too. The tests share no state and can run in any order;
 * one of them also needs a documentation file on disk.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/RunOptions.h"
#include "engine/timeline/InputTimeline.h"

namespace pa::test {
namespace {

TEST(RunOptionsTest, ParsesEveryOption) {
    RunOptions o = ParseCommandLine({"--headless", "--assets", "a", "--scene", "demo", "--seconds",
                                     "5", "--seed", "42", "--frame-dt", "0.02", "--data-dir", "d",
                                     "--autoplay", "--input", "i.txt", "--screenshot", "s.png"});
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.scene, "demo");
    // The dereference relies on the parser having stored a value for --seconds.
    EXPECT_DOUBLE_EQ(*o.seconds, 5.0);
    EXPECT_EQ(o.seed, 42u);
    // 0.02 has no exact binary form, so the comparison allows the few units of rounding that
    // EXPECT_FLOAT_EQ tolerates.
    EXPECT_FLOAT_EQ(o.frameDt, 0.02f);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.inputFile, "i.txt");
    EXPECT_EQ(o.screenshot, "s.png");
}

TEST(RunOptionsTest, RejectsBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The near-identical rows pin different rules. "--seconds --headless" shows that a following
    // option is not swallowed as the value, while "--seconds -1" shows that a negative number is,
    // and then fails the range check. "nan" must be refused as not a number, although common
    // number parsers accept that word. "12x" shows that trailing characters spoil a whole number.
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "--headless"}, "--seconds needs a value"},
        {{"--seconds", "abc"}, "--seconds expects a number"},
        {{"--seconds", "-1"}, "--seconds must be above 0"},
        {{"--seconds", "nan"}, "--seconds expects a number"},
        {{"--seed", "-3"}, "--seed expects a whole number"},
        {{"--seed", "12x"}, "--seed expects a whole number"},
        {{"--frame-dt", "2"}, "--frame-dt must lie between"},
        {{"--scene", "a", "--scene-file", "b"}, "cannot be used together"},
        {{"--check-content", "--scene", "a"}, "--check-content takes only --assets"},
        {{"--check-content", "--trace", "t.jsonl"}, "--check-content takes only --assets"},
        {{"--headless", "--record", "r.txt"}, "cannot be used with --headless"},
        {{"--record", "r.txt", "--input", "r.txt"}, "--record must name a file of its own"},
        {{"--trace"}, "--trace needs a value"},
    };
    // ADD_FAILURE records the failure without leaving the loop, so one wrongly accepted row does
    // not hide the rows after it. An exception of a type other than UsageError is not caught here
    // and ends the test.
    for (const Case& c : cases) {
        try {
            ParseCommandLine(c.args);
            ADD_FAILURE() << "accepted: " << testing::PrintToString(c.args);
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << " / expected: " << c.message;
        }
    }
}

TEST(InputTimelineTest, ParsesEventsInOrder) {
    auto events = ParseInputTimeline(
        "# a comment\n\n0.5 key down w\n1 key up w\n1.5 pointer down 10 20\n2 joystick -1 0.5\n",
        "t.txt");
    // An ASSERT, because the lines below index up to events[3] and a shorter list would be read
    // out of bounds.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(events[0].key, "w");
    EXPECT_EQ(events[2].kind, InputEvent::Kind::PointerDown);
    EXPECT_FLOAT_EQ(events[2].y, 20);
    EXPECT_EQ(events[3].kind, InputEvent::Kind::Joystick);
    EXPECT_FLOAT_EQ(events[3].x, -1);
    EXPECT_EQ(events[3].line, 6);
}

TEST(InputTimelineTest, ReadsWhatARecordingAddsBesideTheScriptedEvents) {
    auto events = ParseInputTimeline(
        "0 screen 1920 1080 2\n0 frame 0.016\n0.016 pointer down 10 20 3\n0.016 pointer hover 5 6\n"
        "0.016 release all\n0.016 focus lost\n0.016 focus gained\n0.016 frame 0.0333333351\n"
        "0.05 browser\n0.05 screen 2532 1170 3 18.9\n",
        "t.txt");
    using Kind = InputEvent::Kind;
    std::vector<Kind> kinds;
    for (const InputEvent& e : events) kinds.push_back(e.kind);
    // Comparing the whole list of kinds checks the order and the count of ten in one step, which
    // the indexes below depend on.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Screen, Kind::Frame, Kind::PointerDown, Kind::PointerHover,
                                        Kind::ReleaseAll, Kind::FocusLost, Kind::FocusGained, Kind::Frame,
                                        Kind::Browser, Kind::Screen}));
    EXPECT_FLOAT_EQ(events[0].x, 1920);
    EXPECT_FLOAT_EQ(events[0].scale, 2);
    EXPECT_EQ(events[2].pointer, 3);
    // The hover line gives no pointer id, so it reads as pointer 0, whereas the press before it
    // names pointer 3.
    EXPECT_EQ(events[3].pointer, 0);
    // Compared exactly, not with EXPECT_FLOAT_EQ: the nine significant digits in 0.0333333351 are
    // enough to restore a float bit for bit, and a replay needs the very step that was recorded.
    EXPECT_EQ(events[7].x, 1.0f / 30.0f) << "a recorded time step reads back as the same float";
    EXPECT_FLOAT_EQ(events[0].touch, 0) << "a screen without a touch density is no touch screen";
    EXPECT_FLOAT_EQ(events[9].scale, 3);
    EXPECT_FLOAT_EQ(events[9].touch, 18.9f);
}

TEST(InputTimelineTest, NamesTheLineOfABrokenEvent) {
    const std::pair<std::string, std::string> cases[] = {
        {"x key down w", "t.txt:1: expected a time"},
        {"1 key push w", "t.txt:1: expected \"key down|up|tap NAME\""},
        {"1 key down", "t.txt:1: expected a key name"},
        {"2 key down w\n1 key up w", "t.txt:2: times must not go backwards"},
        {"1 joystick 2 0", "t.txt:1: joystick axes lie between -1 and 1"},
        {"1 pointer down 1", "t.txt:1: expected two numbers"},
        {"1 mouse down 1 2", "t.txt:1: expected \"key\", \"pointer\", \"joystick\""},
        {"1 key tap w extra", "t.txt:1: unexpected \"extra\""},
        {"1 pointer down 1 2 -1", "t.txt:1: a pointer id is a whole number from 0 to 64, got \"-1\""},
        {"1 pointer up 1 2 one", "t.txt:1: a pointer id is a whole number"},
        {"1 frame", "t.txt:1: expected a frame time from 0 to 0.25 seconds"},
        {"1 frame 0.5", "t.txt:1: expected a frame time from 0 to 0.25 seconds"},
        {"1 frame 0.01 0.02", "t.txt:1: unexpected \"0.02\""},
        {"1 screen 0 720", "t.txt:1: a screen size is two numbers of pixels"},
        {"1 screen 1280 720 0", "t.txt:1: a screen's point scale lies between 0.25 and 8"},
        {"1 screen 1280 720 1 -3", "t.txt:1: a screen's touch density (pixels per millimetre) lies between 0 and 100, got \"-3\""},
        {"1 screen 1280 720 1 9 9", "t.txt:1: unexpected \"9\""},
        {"1 browser tab", "t.txt:1: unexpected \"tab\""},
        {"1 focus away", "t.txt:1: expected \"focus lost|gained\""},
        {"1 release keys", "t.txt:1: expected \"release all\""},
        {"1 key tap w pen", "t.txt:1: unexpected \"pen\""},
        {"1 key tap w gamepad now", "t.txt:1: unexpected \"now\""},
        {"1 key tap w x#y", "t.txt:1: unexpected \"x#y\""},
        // What is echoed is escaped and cut short: a NUL must not end the message early, a
        // megabyte-long word must not make a megabyte-long message.
        {std::string("1 key tap w \0\x01\"z", 16), "t.txt:1: unexpected \"\\x00\\x01\\\"z\" at the end"},
        {"1 key tap w " + std::string(1 << 20, 'k'), "unexpected \"" + std::string(40, 'k') + "\"... at the end"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ParseInputTimeline(text, "t.txt");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const InputTimelineError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            // Holds for every row, including the word of 1,048,576 letters, of which 40 are
            // echoed.
            EXPECT_LT(std::string(e.what()).size(), 200u);
        }
    }
}

// A # after a space or a tab starts a comment, both behind an event and on an indented line of its
// own, so these three lines give two events.
TEST(InputTimelineTest, ACommentMayEndALine) {
    auto events = ParseInputTimeline("0.5 key down w   # hold W\n\t# indented\n1 joystick 0 1\t#up\n", "t.txt");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].key, "w");
    EXPECT_EQ(events[1].kind, InputEvent::Kind::Joystick);
}

TEST(InputTimelineTest, TheDocumentedExampleParses) {
    // The first code block of docs/input-timeline.md, as a reader would paste it.
    std::ifstream doc(std::string(PA_TEST_FIXTURES) + "/../../docs/input-timeline.md");
    ASSERT_TRUE(doc) << "docs/input-timeline.md not found";
    std::string line, example;
    bool inBlock = false;
    while (std::getline(doc, line)) {
        // rfind with position 0 tests for a prefix, so an opening fence followed by a language
        // name counts as well.
        if (line.rfind("```", 0) == 0) {
            // The second fence closes the first block; reading on would mix later examples into
            // this one.
            if (inBlock) break;
            inBlock = true;
        } else if (inBlock) {
            // getline drops the line break, and the parser needs it back to tell one event from
            // the next.
            example += line + "\n";
        }
    }
    // Without this check, a document that lost its code block would only show up as a wrong event
    // count.
    ASSERT_FALSE(example.empty());
    std::vector<InputEvent> events = ParseInputTimeline(example, "input-timeline.md");
    // The count is tied to the document: adding or removing an event in its first example means
    // changing the 7 here.
    EXPECT_EQ(events.size(), 7u) << example;
}

}  // namespace
}  // namespace pa::test
