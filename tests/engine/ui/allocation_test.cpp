/*
 * Moves a finger on a joystick and the mouse over a scroll view for sixty frames and checks that
 * neither stepping the world nor laying out a rich label allocates. What may allocate on first
 * use, such as adding the listener, the first presses and the first layout, happens before the
 * counted stretch, so the order of the set-up matters.
 */
#include <gtest/gtest.h>

#include "engine/ui/joystick.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "support/allocation_counter.h"
#include "support/showcase/ui_fixture.h"
#include "ui_test_support.h"

namespace vb {
namespace {

TEST(UiAllocation, DraggingAndHoveringAllocateNothingFrameToFrame) {
    if (!test::allocations_counted()) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    World world;
    build_ui_fixture(world);
    world.step(test::kFrame);
    Joystick& stick = *test::node(world, "FixtureJoystick").get<Joystick>();
    int drags = 0;
    stick.on_drag().add(stick, [&drags] { ++drags; });
    const Vec2 centre = test::centre_of(world, "FixtureJoystick");
    const Vec2 view = test::centre_of(world, "FixtureScrollView");

    // A finger on the joystick, the mouse dragging the scroll view: both move every frame.
    world.scripted_input().touch_down(0, centre);
    world.step(test::kFrame);
    world.scripted_input().touch_up(0);
    world.step(test::kFrame);
    world.scripted_input().press(view);
    world.step(test::kFrame);
    world.scripted_input().touch_down(0, centre);
    world.step(test::kFrame);
    const TextLabel& rich = *test::node(world, "FixtureRichLabel").get<TextLabel>();
    TextLayout layout;
    // The loop fills this same object again, so storage gained here can be reused; a new layout in
    // each frame could allocate each time.
    layout_text(rich, default_text_measurer(), layout);

    const long allocations = test::allocations_during([&] {
        for (int i = 0; i < 60; ++i) {
            // At 0.2 radians a frame the angle reaches 11.8, nearly two turns, so the finger is
            // somewhere new in each frame and each step can report a drag.
            const float a = static_cast<float>(i) * 0.2f;
            world.scripted_input().touch_move(0, centre + Vec2(std::cos(a), std::sin(a)) * 80.0f);
            world.scripted_input().move(view - Vec2(0.0f, static_cast<float>(i % 20)));
            world.step(test::kFrame);
            layout_text(rich, default_text_measurer(), layout);  // as the renderer does every frame
        }
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_GE(drags, 60);
    EXPECT_GT(glm::length(stick.direction()), 0.5f);
    EXPECT_LT(test::node(world, "FixtureScrollView").get<ScrollView>()->normalized_position().y, 1.0f)
        << "it was dragged";
}

}  // namespace
}  // namespace vb
