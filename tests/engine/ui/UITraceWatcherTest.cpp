/*
 * Checks which changes of the UI get written to the trace, and which stay silent. Each test
 * changes elements of a small canvas, runs frames so that the watcher can compare, and reads the
 * new records through Seen as short lines of text. Seen moves on past what it returns, so each
 * expectation covers only the frames since the one before, and the order of the checks matters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UITraceWatcher.h"
#include "support/TraceCapture.h"
#include "UITestScene.h"

namespace pa::test {
namespace {

class UITraceWatcherTest : public ::testing::Test, public UIScene {
protected:
    // The capture takes its world from the UIScene base, which is built before this member, and it
    // is in place before SetUp adds the watcher.
    TraceCapture capture{world};
    void SetUp() override { world.AddService(std::make_unique<UITraceWatcher>()); }

    // "TYPE PATH VALUE" of every UI record since the last call.
    std::vector<std::string> Seen() {
        std::vector<std::string> out;
        const auto records = capture.Records("ui");
        for (size_t i = seen_; i < records.size(); ++i) {
            const auto& r = records[i];
            // dump() writes a whole number as 1.0 and a float widened without rounding as
            // 0.6000000238418579, so the expected "0.6" also checks that the value is written
            // short.
            std::string value = r.contains("text")    ? r.at("text").get<std::string>()
                                : r.contains("fill")  ? r.at("fill").dump()
                                : r.contains("alpha") ? r.at("alpha").dump()
                                                      : "";
            // A record with none of the three values, such as ui.hide, ends after its path with no
            // trailing space.
            out.push_back(r.at("type").get<std::string>() + " " + r.at("path").get<std::string>() +
                          (value.empty() ? "" : " " + value));
        }
        seen_ = records.size();
        return out;
    }

private:
    size_t seen_ = 0;
};

TEST_F(UITraceWatcherTest, TextsAreRecordedWhenTheyChangeWhereAPlayerCanReadThem) {
    SceneObject& panel = Place("Panel", Vec2(0.5f), Vec2(400, 300));
    Text& title = *Place("Title", Vec2(0.5f), Vec2(200, 40), Vec2(0), &panel).AddComponent<Text>();
    title.text = "READY";
    RunFrames(1);
    EXPECT_EQ(Seen(), std::vector<std::string>{"ui.text Canvas/Panel/Title READY"});
    RunFrames(2);
    EXPECT_EQ(Seen(), std::vector<std::string>{}) << "an unchanged text is not written again";

    panel.SetActive(false);
    // STEADY is replaced before the panel shows again, so it must never be listed; on showing,
    // only the text of that moment, GO, is written.
    title.text = "STEADY";
    RunFrames(1);
    title.text = "GO";
    RunFrames(1);
    EXPECT_EQ(Seen(), std::vector<std::string>{"ui.hide Canvas/Panel"}) << "hidden words are not read";
    panel.SetActive(true);
    RunFrames(1);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"ui.show Canvas/Panel", "ui.text Canvas/Panel/Title GO"}))
        << "only the element switched is listed, not what is under it";
}

TEST_F(UITraceWatcherTest, FillsAreRecordedToTheHundredthAndGroupsAsTheyReachOrLeaveZeroOrOne) {
    Image& dial = *Place("Dial", Vec2(0.5f), Vec2(80, 80)).AddComponent<Image>();
    dial.fillMethod = FillMethod::Radial;
    Image& plain = *Place("Plain", Vec2(0.5f), Vec2(80, 80)).AddComponent<Image>();
    UIGroup& fade = *Place("Fade", Vec2(0.5f), Vec2(80, 80)).AddComponent<UIGroup>();
    RunFrames(1);
    EXPECT_EQ(Seen(), std::vector<std::string>{"ui.fill Canvas/Dial 1.0"}) << "an opaque group is no news";

    struct Step {
        float fill, alpha;
        std::vector<std::string> expected;
    };
    // The steps build on each other. Alpha leaving 1 for 0.6 is written, 0.6 to 0.3 is not,
    // reaching 0 is, and the jump from 0 to 1.5 is written once, as 1.0.
    const Step steps[] = {
        {0.5f, 0.6f, {"ui.fill Canvas/Dial 0.5", "ui.alpha Canvas/Fade 0.6"}},
        {0.502f, 0.3f, {}},  // the same hundredth, still in between
        {0.51f, 0.0f, {"ui.fill Canvas/Dial 0.51", "ui.alpha Canvas/Fade 0.0"}},
        {0.51f, -2.0f, {}},  // below 0 reads as 0
        {0.51f, 1.5f, {"ui.alpha Canvas/Fade 1.0"}},
    };
    for (const Step& s : steps) {
        dial.SetFillAmount(s.fill);
        plain.SetFillAmount(s.fill);  // no fill method: the whole picture, whatever the amount
        fade.alpha = s.alpha;
        RunFrames(1);
        EXPECT_EQ(Seen(), s.expected) << "fill " << s.fill << ", alpha " << s.alpha;
    }
}

// What a frame's updates switch is listed, the first frame's included; a group faded out and
// switched off in one frame is listed reaching 0 as well as hidden.
TEST_F(UITraceWatcherTest, SwitchesInTheFirstFrameAndAFadeEndingWithItsPanelAreListed) {
    SceneObject& banner = Place("Banner", Vec2(0.5f), Vec2(400, 60));
    SceneObject& hint = Place("Hint", Vec2(0.5f), Vec2(400, 60));
    hint.SetActive(false);
    // The watcher is driven by hand because RunFrames leaves no place to switch objects between
    // the start and end of a frame. Hint is switched off before BeginFrame, so turning it on
    // counts as a change.
    UITraceWatcher& watcher = *world.Service<UITraceWatcher>();
    // The first frame, with its updates between the frame's start and end.
    watcher.BeginFrame(world);
    banner.SetActive(false);
    hint.SetActive(true);
    watcher.EndFrame(world);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"ui.hide Canvas/Banner", "ui.show Canvas/Hint"}));

    SceneObject& panel = Place("FadePanel", Vec2(0.5f), Vec2(1280, 720));
    UIGroup& fade = *panel.AddComponent<UIGroup>();
    // A group first seen at 0.5 is listed, unlike the opaque one in the test above.
    fade.alpha = 0.5f;
    RunFrames(1);
    EXPECT_EQ(Seen(), std::vector<std::string>{"ui.alpha Canvas/FadePanel 0.5"});
    // Hidden texts are skipped, but this last alpha must still be written, after the hide, or the
    // trace would leave the fade at 0.5.
    fade.alpha = 0;
    panel.SetActive(false);
    RunFrames(1);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"ui.hide Canvas/FadePanel", "ui.alpha Canvas/FadePanel 0.0"}));
}

}  // namespace
}  // namespace pa::test
