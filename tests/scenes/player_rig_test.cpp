#include <gtest/gtest.h>

#include <vector>

#include "player/CameraZoom.h"
#include "player/FixedTouchField.h"
#include "player/PlayerMovement.h"
#include "player/cameraFollow.h"
#include "player/player_fixture.h"
#include "scenes/game_scene/player_rig.h"

namespace {

using player_test::WorldFixture;

// The shop's walking controls in miniature: joystick (0), look area (1), centre dot (2).
class PlayerRigTest : public WorldFixture {
protected:
    PlayerRigTest() {
        // The rig brings its own stick behaviour, so the fixture's goes.
        world.destroy(*stickNode);
        frames(1);
        stickNode = nullptr;
        stick = nullptr;
        rigStick = &world.create_node("Joystick", controls);
        rigStick->add<vb::UiRect>().place({0.0f, 0.0f}, {190.0f, 190.0f}, {220.0f, 220.0f});
        rigStick->add<vb::Image>();
        look = &world.create_node("LookArea", controls);
        world.create_node("CenterPoint", controls);
        playerNode = &world.create_node("Player");
    }

    void rig(bool touch) {
        vb::World::BuildScope build(world);
        // The scene may already carry a zoom; the rig must not add a second one.
        cameraNode->add<CameraZoom>();
        vb::game::rig_player(world, {playerNode, cameraNode, rigStick, look}, touch);
    }

    // What both profiles share: keys walk, the look area turns the view, one zoom that waits to
    // be switched on, and the centre dot still child 2.
    void expect_common_values() {
        auto* walk = playerNode->get<PlayerMovement>();
        auto* follow = cameraNode->get<cameraFollow>();
        ASSERT_TRUE(walk && follow && look->get<FixedTouchField>() && playerNode->get<vb::CapsuleMover>());
        EXPECT_TRUE(walk->isKeyboard);
        EXPECT_TRUE(follow->mobileKeyboard);
        EXPECT_LT(follow->minX, 0.0f);
        EXPECT_GT(follow->maxX, 22.0f);  // the starting pitch lies inside the limits
        std::vector<CameraZoom*> zooms;
        cameraNode->get_all_in_children(zooms, true);
        ASSERT_EQ(zooms.size(), 1u);
        EXPECT_FALSE(zooms.front()->enabled());
        EXPECT_EQ(controls->child(2)->name(), "CenterPoint");
    }

    vb::Node* rigStick = nullptr;
    vb::Node* look = nullptr;
    vb::Node* playerNode = nullptr;
};

TEST_F(PlayerRigTest, DesktopLookAreaFillsTheScreenAndTheStickIsNotThere) {
    rig(false);
    frames(1);
    expect_common_values();
    const vb::Rect area = vb::ui_screen_rect(*look);
    EXPECT_FLOAT_EQ(area.x, 0.0f);
    EXPECT_FLOAT_EQ(area.w, 1280.0f);
    // The keys walk: the stick is not drawn, and a drag where it would be turns the view too.
    EXPECT_FALSE(rigStick->get<vb::Image>()->enabled());
    for (const vb::Vec2 at :
         {vb::Vec2(900.0f, 200.0f), vb::ui_screen_rect(*rigStick).centre() + vb::Vec2(0.0f, -80.0f)}) {
        input().press(at);
        frames(1);
        EXPECT_TRUE(look->get<FixedTouchField>()->Pressed) << at.x;
        EXPECT_FALSE(GlobalValues::joyStick) << at.x;
        input().release();
        frames(1);
    }
}

TEST_F(PlayerRigTest, TouchLookAreaIsTheRightHalf) {
    rig(true);
    frames(1);
    expect_common_values();
    const vb::Rect area = vb::ui_screen_rect(*look);
    EXPECT_FLOAT_EQ(area.x, 640.0f);
    EXPECT_FLOAT_EQ(area.w, 640.0f);
    input().touch_down(0, {300.0f, 300.0f});  // the left half above the stick catches nothing
    frames(1);
    EXPECT_FALSE(look->get<FixedTouchField>()->Pressed);
    input().touch_down(1, {1000.0f, 300.0f});
    frames(1);
    EXPECT_TRUE(look->get<FixedTouchField>()->Pressed);
}

// The scene stands the camera inside the door looking into the shop before the walking controls
// first show; from then on the view must hold that heading, not swing round from facing out.
TEST_F(PlayerRigTest, FirstFollowKeepsTheViewTheSceneStartedWith) {
    controls->set_active(false);
    cameraNode->set_position({0.0f, 0.65f, 16.3f});
    cameraNode->set_euler({22.0f, 180.0f, 0.0f});
    rig(false);
    frames(10);
    controls->set_active(true);
    for (int f = 0; f < 30; ++f) {
        frames(1);
        const vb::Vec3 view = cameraNode->euler();
        EXPECT_NEAR(vb::wrap_180(view.y - 180.0f), 0.0f, 0.5f) << "frame " << f;
        EXPECT_NEAR(vb::wrap_180(view.x), 22.0f, 0.5f) << "frame " << f;
    }
    EXPECT_NEAR(vb::wrap_180(playerNode->euler().y - 180.0f), 0.0f, 0.5f);
}

}  // namespace
