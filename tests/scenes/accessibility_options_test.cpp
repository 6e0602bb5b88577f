// Reduced motion picks the camera's moves and turns and the UI's growth, nothing else.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "scenes/accessibility_options.h"

namespace vb::game {
namespace {

TEST(ReducedMotionRule, PicksCameraSwingsAndPanelsGrowingOnly) {
    World world;
    Node& camera = world.create_node("Main Camera");
    camera.add<Camera>();
    // Has neither a camera nor a UI rectangle, so it shows that motion of ordinary scene objects
    // is left alone.
    Node& carried = world.create_node("CarryPc");
    Node& canvas = world.create_node("Canvas");
    canvas.add<Canvas>();
    Node& panel = canvas.add_child("SettingPnl");
    panel.add<UiRect>();
    struct Case {
        const Node* node;
        Motion motion;
        bool skipped;
    };
    // Moving and growing give opposite answers for the camera and the panel, so a rule that looks
    // at the node alone or at the motion alone fails.
    const Case cases[] = {
        {&camera, Motion::Move, true},   {&camera, Motion::Turn, true},   {&camera, Motion::Grow, false},
        {&panel, Motion::Grow, true},    {&panel, Motion::Move, false},   {&carried, Motion::Move, false},
        {&carried, Motion::Turn, false}, {&carried, Motion::Grow, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(motion_is_skipped(*c.node, c.motion), c.skipped) << c.node->name() << " " << int(c.motion);
    }
}

TEST(ReducedMotionRule, ApplyingTheSettingsSetsAndClearsTheTweensRule) {
    World world;
    AccessibilitySettings s;
    s.reduced_motion = true;
    // One call has to reach two services: the tweens, which hold the rule, and the stored
    // settings.
    apply_accessibility(world, s);
    EXPECT_TRUE(world.service<Tweens>().reduced_motion());
    EXPECT_TRUE(world.service<Accessibility>().settings().reduced_motion);
    // Applying the same settings with the flag off catches an apply that can only switch the rule
    // on.
    s.reduced_motion = false;
    apply_accessibility(world, s);
    EXPECT_FALSE(world.service<Tweens>().reduced_motion());
}

}  // namespace
}  // namespace vb::game
