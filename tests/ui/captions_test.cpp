// Captions follow the sounds that mean something while they are switched on; the frame-time
// readout and the high-contrast marks follow their settings.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/display.h"
#include "engine/core/node.h"
#include "engine/core/picture.h"
#include "engine/core/world.h"
#include "engine/ui/accessibility.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "ui/Captions.h"
#include "ui/FrameCounter.h"
#include "ui/HighContrastMarks.h"

namespace {

// The tests advance the world by hand in steps of this length, so durations turn into exact frame
// counts and do not depend on the machine's speed.
constexpr double kFrame = 1.0 / 60.0;

// A world with three sound sources and a Captions component wired to its panel and text by hand.
// Two of the sources have a cue; the third is there to prove that a sound without one stays silent
// on screen.
struct CaptionScene {
    vb::World world;
    vb::AudioSource* stamp;
    vb::AudioSource* coins;
    vb::AudioSource* click;  // a sound with no caption
    Captions* captions;
    CaptionScene() {
        auto source = [&](const char* name) {
            auto& s = world.create_node(name).add<vb::AudioSource>();
            // The clip is 64 silent samples: the captions are expected to follow the source being
            // played, not what is heard.
            s.set_clip(vb::make_clip(name, std::vector<float>(64, 0.0f)));
            return &s;
        };
        stamp = source("_Stamp");
        coins = source("_CoinCollect");
        click = source("_clickBtn");
        vb::Node& root = world.create_node("Overlay");
        captions = &root.add<Captions>();
        vb::Node& pnl = root.add_child("CaptionPnl");
        pnl.add<vb::UiRect>();
        vb::Node& text = pnl.add_child("CaptionTxt");
        text.add<vb::UiRect>();
        captions->CaptionTxt = &text.add<vb::TextLabel>();
        captions->CaptionPnl = &pnl;
        // The panel starts hidden, so a test that sees text knows Captions itself opened it.
        pnl.set_active(false);
        captions->cues = {{stamp, "captions.stamp", 0}, {coins, "captions.coins", 0}};
        // One frame runs before the test body, so the component has been through an update before
        // settings change or a sound plays.
        world.step(kFrame);
    }
    void captions_on(bool on) {
        // Starts from default settings, so a call also puts the other accessibility options back
        // to their defaults.
        vb::AccessibilitySettings s;
        s.captions = on;
        world.service<vb::Accessibility>().set(s);
    }
    std::string shown() const {
        // A hidden panel counts as showing nothing, whatever text its label still holds.
        return captions->CaptionPnl->active_self() ? captions->CaptionTxt->text() : std::string("(hidden)");
    }
};

TEST(Captions, ASoundThatMeansSomethingShowsItsLineForAWhileThenItGoes) {
    CaptionScene s;
    s.captions_on(true);
    s.stamp->play();
    s.world.step(kFrame);
    EXPECT_EQ(s.shown(), "[Stamp]");
    s.click->play();
    // Both sounds start within one frame, but just the coins have a cue, so one line is added
    // below the stamp's.
    s.coins->play();
    s.world.step(kFrame);
    EXPECT_EQ(s.shown(), "[Stamp]\n[Coins]");
    // The coins go on arriving: their line stays up, once.
    for (int i = 0; i < 200; ++i) {
        // Replayed every 30 frames, half a second, for 200 frames or about 3.3 s. The last replay
        // is at frame 180, so the coins' line is still fresh at the end, while the stamp's has had
        // no renewal and must have run out.
        if (i % 30 == 0) s.coins->play();
        s.world.step(kFrame);
    }
    EXPECT_EQ(s.shown(), "[Coins]") << "the stamp's line went after its time, the coins' was kept up";
    // The cast drops a part frame, so the two extra frames make sure the whole display time has
    // passed.
    s.world.step_frames(int(Captions::kShownFor / kFrame) + 2, kFrame);
    EXPECT_EQ(s.shown(), "(hidden)");
}

TEST(Captions, OffTheyShowNothingAndTurningThemOnShowsNothingFromBefore) {
    CaptionScene s;
    s.captions_on(false);
    s.stamp->play();
    s.world.step(kFrame);
    EXPECT_EQ(s.shown(), "(hidden)");
    s.captions_on(true);
    // The stamp was played while captions were off. A frame after switching on, its line must not
    // turn up late.
    s.world.step(kFrame);
    EXPECT_EQ(s.shown(), "(hidden)");
    s.stamp->play();
    s.world.step(kFrame);
    EXPECT_EQ(s.shown(), "[Stamp]");
    s.captions_on(false);
    s.world.step(kFrame);
    EXPECT_EQ(s.shown(), "(hidden)") << "switching them off takes the lines down at once";
}

TEST(Captions, APauseHoldsTheLines) {
    CaptionScene s;
    s.captions_on(true);
    s.stamp->play();
    s.world.step(kFrame);
    s.world.set_paused(true);
    // Twice the display time in paused frames would remove the line if its clock kept running.
    // After the pause one more full display time is enough to clear it.
    s.world.step_frames(int(Captions::kShownFor / kFrame) * 2, kFrame);
    EXPECT_EQ(s.shown(), "[Stamp]");
    s.world.set_paused(false);
    s.world.step_frames(int(Captions::kShownFor / kFrame) + 2, kFrame);
    EXPECT_EQ(s.shown(), "(hidden)");
}

TEST(FrameCounter, ShowsTheFrameTimeOnlyWhileAskedFor) {
    vb::World world;
    vb::Display& display = world.service<vb::Display>();
    vb::Node& root = world.create_node("Overlay");
    auto& counter = root.add<FrameCounter>();
    vb::Node& pnl = root.add_child("CounterPnl");
    counter.CounterPnl = &pnl;
    counter.CounterTxt = &pnl.add<vb::TextLabel>();
    // The panel is not switched off by the test, so the counter has to hide it by itself under the
    // default settings.
    world.step_frames(40, 1.0 / 30.0);
    EXPECT_FALSE(pnl.active_self());
    vb::DisplaySettings s;
    s.frame_counter = true;
    display.apply(s);
    // Twenty frames of 1/30 s give the readout about 0.67 s to refresh. The expected text follows
    // from the step: 1000 / 30 = 33.3 ms.
    world.step_frames(20, 1.0 / 30.0);
    EXPECT_TRUE(pnl.active_self());
    EXPECT_EQ(counter.CounterTxt->text(), "33.3 ms  30 fps");
}

TEST(HighContrastMarks, TheAimDotTellsItsStateByShapeAndTicksGoBold) {
    vb::World world;
    auto pic = [&](const char* name) {
        vb::Picture p;
        p.name = name;
        p.width = 2;
        p.height = 2;
        // 2 x 2 pixels of 4 bytes make 16. All the pictures look alike, since the checks compare
        // their addresses and never their pixels.
        p.rgba.assign(16, 255);
        return &world.pictures().add(std::move(p));
    };
    const vb::Picture *dot = pic("dot"), *free = pic("free"), *far = pic("far"), *target = pic("target");
    const vb::Picture *done = pic("done"), *done_bold = pic("doneBold");
    vb::Node& root = world.create_node("Canvas");
    auto& marks = root.add<HighContrastMarks>();
    vb::Node& dot_node = root.add_child("CenterPoint");
    vb::Image& dot_image = dot_node.add<vb::Image>();
    dot_image.set_picture(dot);
    vb::Image& tick = root.add_child("Tick").add<vb::Image>();
    tick.set_picture(done);
    marks.CenterPoint = &dot_image;
    marks.aim_usual = dot;
    marks.aim_free = free;
    marks.aim_far = far;
    marks.aim_target = target;
    // Pairs a usual picture with its bold one; the swap is checked on the images listed in marks.
    marks.swaps = {{done, done_bold}};
    marks.marks = {&tick};
    world.step(kFrame);
    EXPECT_EQ(dot_image.picture(), dot) << "off: the usual dot";
    EXPECT_EQ(tick.picture(), done);

    vb::AccessibilitySettings s;
    s.high_contrast = true;
    world.service<vb::Accessibility>().set(s);
    // The workshop grows the dot by 1.8 on a target and by 1.3 on one out of reach.
    struct Case {
        float growth;
        const vb::Picture* shape;
    };
    // The node's scale is the one thing changed between cases. The last case returns to 1.0 to
    // show that the shape goes back to free after a target, instead of sticking.
    for (const Case& c : {Case{1.0f, free}, Case{1.3f, far}, Case{1.8f, target}, Case{1.0f, free}}) {
        dot_node.set_local_scale(vb::Vec3(c.growth));
        world.step(kFrame);
        EXPECT_EQ(dot_image.picture(), c.shape) << "growth " << c.growth;
    }
    EXPECT_EQ(tick.picture(), done_bold);
    // Switching off must restore both the usual dot and the thin tick, so the originals have to
    // survive the swap.
    s.high_contrast = false;
    world.service<vb::Accessibility>().set(s);
    world.step(kFrame);
    EXPECT_EQ(dot_image.picture(), dot);
    EXPECT_EQ(tick.picture(), done);
}

}  // namespace
