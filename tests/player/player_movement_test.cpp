/*
 * Walks a capsule over a floor with scripted stick and key input and measures how far, how fast
 * and in which direction it goes. Input is read relative to the camera's yaw, the body turns to
 * that heading, and the speed eases in and out, so speed checks let a second pass before they call
 * travel(). The stick's pressed flag and the pending speed setting live in the static
 * GlobalValues. With isKeyboard off a released stick leaves the player walking, so tests that loop
 * over such cases switch it on to stop the walk.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "player/PlayerMovement.h"
#include "player_fixture.h"
#include "ui/SoundManager.h"

namespace {

using player_test::WorldFixture;

// 3.3 units per second. The walker's currentSpeed settles at 5 * 0.33 = 1.65, and the body covers
// twice that each second.
constexpr float kFullSpeed = 5.0f * 0.33f * 2.0f;  // units per second with the defaults

// A floor, a capsule standing on it at the origin facing +z, the walking controller, and a camera
// whose yaw makes the input relative.
class WalkTest : public WorldFixture {
protected:
    // Half of the 1.8 capsule height is 0.9, so the player starts with its feet on the floor's top
    // at y = 0. Camera and joystick are assigned while the build scope is still open; it closes at
    // the end of the constructor.
    WalkTest() {
        floor = &floor_box();
        playerNode = &world.create_node("Player");
        playerNode->set_position({0.0f, 0.9f, 0.0f});
        vb::World::BuildScope wiring(world);
        playerNode->add<vb::CapsuleMover>(0.3f, 1.8f, 0.2f);
        walker = &playerNode->add<PlayerMovement>();
        walker->Camera = cameraNode;
        walker->joystick = stick;
    }

    // The fixed downward pitch of 20 lets the heading test show that the camera's tilt does not
    // reach the body.
    void face_camera(float yaw) { cameraNode->set_euler({20.0f, yaw, 0.0f}); }
    float yaw() const { return playerNode->euler().y; }
    vb::Vec3 where() const { return playerNode->position(); }
    // Ground distance covered over `s` seconds from now.
    vb::Vec3 travel(double s) {
        // The result is the straight line from start to end, height included, so it stands for a
        // speed only if the player is already walking steadily in one direction.
        const vb::Vec3 before = where();
        seconds(s);
        return where() - before;
    }

    // The gravity test destroys this node, after which the pointer must not be used.
    vb::Node* floor = nullptr;
    vb::Node* playerNode = nullptr;
    PlayerMovement* walker = nullptr;
};

// Compares headings across the wrap: 359.9 and 0.1 are 0.2 degrees apart.
float angle_gap(float a, float b) { return std::abs(vb::wrap_180(a - b)); }

TEST_F(WalkTest, CreationSetsTheStickDeadZone) { EXPECT_FLOAT_EQ(stick->dead_zone(), 0.25f); }

TEST_F(WalkTest, TheStickSteersRelativeToTheCameraHeading) {
    struct Case {
        float cameraYaw;
        vb::Vec2 stick;
        float heading;
    };
    // The heading is the camera's yaw plus the stick's angle clockwise from up: 30 + 90 = 120 for
    // a stick to the right, 200 - 90 = 110 for one to the left.
    const Case cases[] = {
        {0.0f, {0.0f, 1.0f}, 0.0f},    {0.0f, {1.0f, 0.0f}, 90.0f},     {180.0f, {0.0f, 1.0f}, 180.0f},
        {30.0f, {1.0f, 0.0f}, 120.0f}, {200.0f, {-1.0f, 0.0f}, 110.0f}, {90.0f, {0.0f, -1.0f}, 270.0f},
        {0.0f, {0.5f, 0.5f}, 45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera " << c.cameraYaw << ", stick " << c.stick.x << "," << c.stick.y);
        playerNode->set_position({0.0f, 0.9f, 0.0f});
        playerNode->set_euler({0.0f, 0.0f, 0.0f});
        face_camera(c.cameraYaw);
        push_stick(c.stick);
        // Turning and speeding up both take time; measured from the first frame, the walked
        // direction would include the curve.
        seconds(1.0);
        EXPECT_LT(angle_gap(yaw(), c.heading), 0.5f);
        EXPECT_NEAR(playerNode->euler().x, 0.0f, 1e-3f);
        const vb::Vec3 d = travel(0.25);
        // With x first, atan2 gives 0 along +z and 90 along +x, the same sense as the body's yaw.
        const float walked = std::atan2(d.x, d.z) * 57.2957795f;
        EXPECT_LT(angle_gap(walked, c.heading), 1.0f);
        lift_stick();
        seconds(0.5);
    }
}

TEST_F(WalkTest, TheBodyTurnsTheShortWayAcrossNorth) {
    playerNode->set_euler({0.0f, 350.0f, 0.0f});
    face_camera(0.0f);
    push_stick({0.0f, 1.0f});
    for (int f = 0; f < 60; ++f) {
        frames(1);
        // From 350 the short way is 10 degrees through 360. Turning the long way would open the
        // gap up to 180.
        EXPECT_LE(angle_gap(yaw(), 0.0f), 10.01f) << "frame " << f;
    }
    EXPECT_LT(angle_gap(yaw(), 0.0f), 0.1f);
}

TEST_F(WalkTest, FullSpeedIsTheSameForStickKeysAndAnyDeflectionPastTheDeadZone) {
    struct Case {
        const char* how;
        vb::Vec2 stick;  // zero: walk with the W key
    };
    const Case cases[] = {
        {"stick at the rim", {0.0f, 1.0f}}, {"stick barely out", {0.0f, 0.4f}}, {"W key", {0.0f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Starting at z = -10 keeps about three seconds of walking at 3.3 on the floor, which ends
        // at 20.
        playerNode->set_position({0.0f, 0.9f, -10.0f});
        const bool keys = c.stick == vb::Vec2(0.0f);
        // Off for the stick cases, so that the speed measured there owes nothing to the keys.
        walker->isKeyboard = keys;
        if (keys) {
            input().key(vb::Key::W, true);
        } else {
            push_stick(c.stick);
        }
        seconds(1.0);
        EXPECT_NEAR(glm::length(travel(1.0)), kFullSpeed, 0.01f);
        EXPECT_NEAR(walker->currentSpeed, 5.0f * 0.33f, 1e-3f);
        input().key(vb::Key::W, false);
        lift_stick();
        // Needed to bring the player to a stop: with keys off it would walk on into the next case.
        walker->isKeyboard = true;
        seconds(1.0);
    }
}

TEST_F(WalkTest, TheStickInsideItsDeadZoneNeitherTurnsNorWalks) {
    face_camera(90.0f);
    // The deflection is about 0.14, under the 0.25 dead zone, yet the finger is down and the
    // pressed flag is set. The camera faces 90 so that a wrongly taken heading would show in the
    // yaw.
    push_stick({0.1f, 0.1f});
    ASSERT_TRUE(GlobalValues::joyStick);
    const vb::Vec3 d = travel(1.0);
    EXPECT_NEAR(glm::length(vb::Vec2(d.x, d.z)), 0.0f, 1e-4f);
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f);
}

TEST_F(WalkTest, SpeedEasesUpWithoutOvershootAndDownAgain) {
    walker->isKeyboard = true;
    input().key(vb::Key::Up, true);
    float last = 0.0f;
    for (int f = 0; f < 60; ++f) {
        frames(1);
        EXPECT_GE(walker->currentSpeed, last);
        EXPECT_LE(walker->currentSpeed, 1.65f + 1e-4f);
        last = walker->currentSpeed;
        // One frame must not reach the target of 1.65; a value under 0.5 rules out a jump.
        if (f == 0) {
            EXPECT_LT(walker->currentSpeed, 0.5f);
        }
    }
    EXPECT_NEAR(walker->currentSpeed, 1.65f, 0.01f);
    input().key(vb::Key::Up, false);
    // Three frames after the key goes up some speed must be left; it is gone 0.6 s later.
    seconds(0.05);
    EXPECT_GT(walker->currentSpeed, 0.1f);  // easing, not a stop
    seconds(0.6);
    EXPECT_NEAR(walker->currentSpeed, 0.0f, 0.01f);
}

TEST_F(WalkTest, ReleasingTheKeysStopsThePlayerOnItsHeading) {
    walker->isKeyboard = true;
    face_camera(0.0f);
    input().key(vb::Key::D, true);
    seconds(1.0);
    input().key(vb::Key::D, false);
    seconds(1.0);
    const vb::Vec3 d = travel(1.0);
    EXPECT_LT(glm::length(d), 1e-3f);
    EXPECT_LT(angle_gap(yaw(), 90.0f), 0.5f);
}

TEST_F(WalkTest, ReleasingTheStickWithKeysOnStopsAndWithKeysOffKeepsWalking) {
    struct Case {
        bool keyboard;
        float speedAfter;
    };
    // With keys on, letting go ends the walk; with keys off the last input stays in force and the
    // player keeps its full 3.3 units per second. The heading stays at 90 in both cases.
    for (const Case c : {Case{true, 0.0f}, Case{false, kFullSpeed}}) {
        SCOPED_TRACE(c.keyboard ? "keyboard on" : "keyboard off");
        playerNode->set_position({0.0f, 0.9f, 0.0f});
        walker->isKeyboard = c.keyboard;
        push_stick({1.0f, 0.0f});
        seconds(1.0);
        lift_stick();
        EXPECT_FALSE(GlobalValues::joyStick);
        seconds(1.0);
        EXPECT_NEAR(glm::length(travel(1.0)), c.speedAfter, 0.01f);
        EXPECT_LT(angle_gap(yaw(), 90.0f), 0.5f);
        // Stop the walk before the next case.
        walker->isKeyboard = true;
        seconds(1.0);
    }
}

TEST_F(WalkTest, HidingTheWalkingControlsLetsGoOfTheStickAndIgnoresTheKeys) {
    walker->isKeyboard = true;
    push_stick({0.0f, 1.0f});
    ASSERT_TRUE(GlobalValues::joyStick);
    controls->set_active(false);
    // Checked without running a frame: the flag must drop as the controls are hidden, since no
    // finger lift arrives.
    EXPECT_FALSE(GlobalValues::joyStick);
    input().key(vb::Key::W, true);
    seconds(1.0);
    EXPECT_LT(glm::length(travel(1.0)), 1e-3f);
    // W is still held from before, so walking resumes without a new key press.
    controls->set_active(true);
    seconds(1.0);
    EXPECT_NEAR(glm::length(travel(1.0)), kFullSpeed, 0.01f);
}

TEST_F(WalkTest, NothingMovesOrFallsBeforeInputIsFirstRead) {
    walker->isKeyboard = false;
    playerNode->set_position({0.0f, 5.0f, 0.0f});
    seconds(1.0);
    EXPECT_FLOAT_EQ(where().y, 5.0f);
    push_stick({0.0f, 0.1f});  // inside the dead zone: input is read, so gravity starts
    // The drop of 4.1 units takes about 31 frames, so one second covers the fall and the landing.
    seconds(1.0);
    EXPECT_NEAR(where().y, 0.9f, 0.02f);
}

TEST_F(WalkTest, GravityPullsDownAndTheGroundHoldsWithoutStoringFallSpeed) {
    walker->isKeyboard = true;
    // Discrete fall from rest over n frames: g * dt^2 * n(n+1)/2.
    const auto fallen = [](int n) { return 30.0f * n * (n + 1) / 2.0f / 3600.0f; };
    playerNode->set_position({0.0f, 5.0f, 0.0f});
    // fallen(18) is 30 * 18 * 19 / 2 / 3600 = 1.425, which leaves the player at about 3.58, still
    // clear of the floor.
    frames(18);
    EXPECT_NEAR(5.0f - where().y, fallen(18), 0.01f);
    seconds(2.0);
    EXPECT_NEAR(where().y, 0.9f, 0.02f);
    seconds(2.0);  // standing: no fall speed builds up
    const float standing = where().y;
    EXPECT_NEAR(standing, 0.9f, 0.02f);
    world.destroy(*floor);
    frames(1);
    const float start = where().y;
    frames(18);
    // The first falling frame lies before `start`, so it is taken off: 1.583 - 0.008 = 1.575. Fall
    // speed stored up over two seconds of standing would make the drop many times larger.
    EXPECT_NEAR(start - where().y, fallen(19) - fallen(1), 0.02f);
}

TEST_F(WalkTest, TheDoorSwingsOpenOnceAndOnlyTheFirstTime) {
    // The box is shifted by half its width, so the node's origin lies on one edge and acts as the
    // hinge. Placed at x = -0.5 the door spans -0.5 to 0.48, across the player's path at x = 0.
    const auto make_door = [&](vb::Vec3 at) -> vb::Node& {
        vb::Node& door = world.create_node("Door");
        door.set_position(at);
        door.add<vb::BoxCollider>(vb::Vec3(0.98f, 2.0f, 0.05f), vb::Vec3(0.49f, 1.0f, 0.0f));
        return door;
    };
    vb::Node& first = make_door({-0.5f, 0.0f, 1.5f});
    vb::Node& second = make_door({9.5f, 0.0f, 1.5f});
    walker->isKeyboard = true;
    input().key(vb::Key::W, true);
    // Reach the door, then the swing is linear over half a second.
    float openedAt = -1.0f;
    for (int f = 0; f < 120 && openedAt < 0.0f; ++f) {
        frames(1);
        if (angle_gap(first.euler().y, 0.0f) > 1e-3f) openedAt = static_cast<float>(f);
    }
    ASSERT_GE(openedAt, 0.0f) << "the player never touched the door";
    // The frame that ended the loop already turned the door, so 14 more make 15 of the 30 frames:
    // half of -110, or -55. The tolerance of 4 is about one frame's turn of 3.7.
    frames(14);
    EXPECT_NEAR(vb::wrap_180(first.euler().y), -110.0f * 15.0f / 30.0f, 4.0f);
    seconds(0.5);
    EXPECT_NEAR(vb::wrap_180(first.euler().y), -110.0f, 1e-2f);
    EXPECT_GT(where().z, 1.6f);  // through the doorway

    // Shut it again and walk into it, then into the other door: neither swings.
    input().key(vb::Key::W, false);
    first.set_euler({0.0f, 0.0f, 0.0f});
    for (vb::Node* door : {&first, &second}) {
        // Half a unit along x from the hinge puts the player in front of the middle of each door.
        playerNode->set_position({door->position().x + 0.5f, 0.9f, 0.0f});
        input().key(vb::Key::W, true);
        seconds(1.5);
        input().key(vb::Key::W, false);
        // A shut door at z = 1.5 stops the capsule's centre near 1.2; without it, 1.5 s of walking
        // would go well past.
        EXPECT_LT(where().z, 1.3f) << door->position().x;
        EXPECT_NEAR(door->euler().y, 0.0f, 1e-3f) << door->position().x;
    }
}

TEST_F(WalkTest, ASpeedSettingCountsOnceTheSettingsPanelHasClosedAndOnlyOncePerChange) {
    vb::Node& settingsNode = world.create_node("Settings");
    SoundManager& settings = settingsNode.add<SoundManager>();
    walker->isKeyboard = true;

    settings.SpeedSliderCurrentVal = 10.0f;
    GlobalValues::AllowSpeedUpdate = true;
    GlobalValues::isProfileClose = false;  // the panel is still open
    frames(3);
    // While the panel is open the new value waits: the speed stays at 5 and the request flag stays
    // set.
    EXPECT_FLOAT_EQ(walker->speed, 5.0f);
    EXPECT_TRUE(GlobalValues::AllowSpeedUpdate);

    GlobalValues::isProfileClose = true;
    // One frame takes the value and clears the flag, so a later change of the slider value alone
    // has no effect.
    frames(1);
    EXPECT_FLOAT_EQ(walker->speed, 10.0f);
    EXPECT_FALSE(GlobalValues::AllowSpeedUpdate);

    settings.SpeedSliderCurrentVal = 2.0f;  // no new slider move: nothing to take
    frames(3);
    EXPECT_FLOAT_EQ(walker->speed, 10.0f);

    input().key(vb::Key::W, true);
    seconds(1.0);
    // 10 * 0.33 * 2 = 6.6 units per second; two seconds cover at most 13.2, short of the floor's
    // edge at 20.
    EXPECT_NEAR(glm::length(travel(1.0)), 10.0f * 0.33f * 2.0f, 0.02f);
}

}  // namespace
