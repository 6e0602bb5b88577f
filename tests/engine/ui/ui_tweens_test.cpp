/*
 * Runs the UI tween helpers against real components in a world stepped by hand, and checks what
 * they write halfway, at the end and after their target is gone. The fixture builds one image
 * element and one text label under a canvas. A test starts tweens on them, moves time on with run
 * or single steps, then reads the components back. Where a halfway number is compared the easing
 * is linear, so the expected value is a plain proportion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_tweens.h"

namespace vb {
namespace {

class UiTweens : public testing::Test {
protected:
    UiTweens() {
        Node& canvas = world.create_node("Canvas");
        canvas.add<Canvas>();
        Node& n = canvas.add_child("Element");
        rect = &n.add<UiRect>();
        image = &n.add<Image>();
        Node& t = canvas.add_child("Text");
        t.add<UiRect>();
        label = &t.add<TextLabel>("start");
    }
    // Steps frames of 1/60 s until `seconds` have passed.
    void run(double seconds) {
        // Adding a half before the cast rounds to the nearest frame, so 0.6 s gives 36 steps even
        // if the product lands just under 36.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) world.step(1.0 / 60.0);
    }
    // Holds the nodes; the pointers below refer to components on them and must not be used once
    // their node is destroyed.
    World world;
    UiRect* rect;
    Image* image;
    TextLabel* label;
};

TEST_F(UiTweens, FadeFillAndAnchoredYReachTheirEndValues) {
    int completed = 0;
    rect->set_anchored_y(200.0f);
    image->set_fill_amount(0.0f);
    ui_tweens::fade(*image, 0.0f, 1.0f).ease(Ease::Linear).on_complete([&] { ++completed; });
    ui_tweens::fade(*label, 0.25f, 1.0f).ease(Ease::Linear);
    ui_tweens::fill(*image, 1.0f, 1.0f).ease(Ease::Linear);
    ui_tweens::anchored_y(*rect, 35.0f, 1.0f).ease(Ease::Linear);
    run(0.5);
    // Halfway, the label's alpha is 1 - 0.75 * 0.5 = 0.625 and y is 200 - 165 * 0.5 = 117.5. The
    // tolerances leave room for a frame more or less.
    EXPECT_NEAR(image->alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(label->alpha(), 0.625f, 0.05f);
    EXPECT_NEAR(image->fill_amount(), 0.5f, 0.05f);
    EXPECT_NEAR(rect->anchored_y(), 117.5f, 10.0f);
    EXPECT_EQ(completed, 0);
    run(0.6);
    EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(label->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(image->fill_amount(), 1.0f);
    EXPECT_FLOAT_EQ(rect->anchored_y(), 35.0f);
    EXPECT_FLOAT_EQ(label->color().r, 1.0f) << "a fade touches only alpha";
    EXPECT_EQ(completed, 1);
}

TEST_F(UiTweens, CounterWritesGroupedWholeNumbersWithTheSuffix) {
    std::vector<std::string> seen;
    ui_tweens::counter(*label, 0, 1500000, 1.0f, " $").ease(Ease::Linear).on_complete([&] {
        seen.push_back(label->text());
    });
    // Halfway the count is near 750,000, so a grouped number must contain a comma.
    run(0.5);
    const std::string mid = label->text();
    EXPECT_TRUE(mid.ends_with(" $")) << mid;
    EXPECT_NE(mid.find(','), std::string::npos) << mid;
    EXPECT_EQ(mid.find('.'), std::string::npos) << "no decimals: " << mid;
    run(0.6);
    EXPECT_EQ(label->text(), "1,500,000 $");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "1,500,000 $") << "complete runs after the end value";

    ui_tweens::counter(*label, 10, 2500, 0.5f, "", false);
    run(0.6);
    EXPECT_EQ(label->text(), "2500") << "without grouping, the bare integer";
}

TEST_F(UiTweens, RevealTypesAGrowingPrefixWithoutCuttingTags) {
    const std::string text = "Go <color=#FFCC00>now</color>!";  // 7 visible characters
    label->set_text("");
    bool started = false;
    ui_tweens::reveal(*label, text, 1.0f).ease(Ease::Linear).delay(0.5f).on_start([&] { started = true; });
    run(0.25);
    EXPECT_EQ(label->text(), "") << "nothing during the delay";
    EXPECT_FALSE(started);
    // Visible characters in the frame before. With the 0.25 s already run, the 80 frames below
    // reach about 1.58 s.
    int last = 0;
    // Past the 1.5 s of delay and typing.
    for (int frame = 0; frame < 80; ++frame) {
        world.step(1.0 / 60.0);
        const std::string& now = label->text();
        ASSERT_TRUE(text.starts_with(now)) << now;
        const int shown = visible_length(now);
        EXPECT_GE(shown, last) << "never shrinks";
        last = shown;
        // A cut inside a tag would leave a '<' with no '>' after it.
        const auto open = now.rfind('<');
        EXPECT_TRUE(open == std::string::npos || now.find('>', open) != std::string::npos) << now;
    }
    EXPECT_TRUE(started);
    EXPECT_EQ(label->text(), text);
    EXPECT_TRUE(label->rich_text());
}

TEST_F(UiTweens, ATweenOfADestroyedElementIsDropped) {
    // Both tweens last 1 s but only about 0.2 s passes below, so a final count of zero can't come
    // from their finishing.
    ui_tweens::fade(*image, 0.0f, 1.0f);
    ui_tweens::reveal(*label, "gone soon", 1.0f);
    world.destroy(image->node());
    world.destroy(label->node());
    // The removal is only requested so far, so both tweens still count.
    EXPECT_EQ(world.service<Tweens>().active_count(), 2u);
    world.step(1.0 / 60.0);  // the destruction happens at the end of a frame
    run(0.2);                // would touch freed memory if the tweens still ran (the sanitizer build checks)
    EXPECT_EQ(world.service<Tweens>().active_count(), 0u);
}

}  // namespace
}  // namespace vb
