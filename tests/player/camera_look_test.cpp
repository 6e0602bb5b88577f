/*
 * Drives the camera's follow and look behaviour with scripted pointers and checks the angles it
 * comes to rest at. A drag goes from the mouse or a touch into the touch field, which turns it
 * into TouchDist, one frame's movement already scaled by the sensitivity; the camera script turns
 * that into yaw and pitch and eases towards them. A resting angle is therefore read after the
 * release and a wait. Look area and joystick sit under one controls node, and hiding it stops both
 * looking and following.
 */
#include <gtest/gtest.h>

#include "player/FixedTouchField.h"
#include "player/cameraFollow.h"
#include "player/player_aim.h"
#include "player_fixture.h"
#include "ui/SoundManager.h"

namespace {

using player_test::WorldFixture;

// The main camera follows a player node and looks from a look area; the walking controls hold
// the look area and the joystick, as in the shop.
class CameraLookTest : public WorldFixture {
protected:
    CameraLookTest() {
        settingsNode = &world.create_node("Settings");
        settings = &settingsNode->add<SoundManager>();
        // The expected numbers below carry this 0.5: a drag of 100 px gives a TouchDist of 50, and
        // at 0.2 degrees per unit a turn of 10 degrees.
        settings->SensitivitySlidercurrentVal = 0.5f;

        playerNode = &world.create_node("Player");
        playerNode->set_position({0.0f, 0.9f, 0.0f});

        // As a child of the controls node the look area is hidden together with the joystick,
        // while hiding stickNode alone leaves it active.
        lookNode = &world.create_node("LookArea", controls);

        cameraNode->add<vb::PhysicsBody>();
        follow = &cameraNode->add<cameraFollow>();
        follow->player = playerNode;
        follow->joystick = stick;
        follow->minX = -30.0f;
        follow->maxX = 50.0f;
        field = &lookNode->add<FixedTouchField>();
        follow->touchfield = field;
    }

    // Presses the look area with pointer `id` at `from`, moves the mouse to `to` in one frame.
    void look_drag(vb::Vec2 from, vb::Vec2 to, int id = 0) {
        // The frame before the press lets the field see the pointer resting at `from`, so the
        // delta after it is exactly to - from. The press is left held; the caller sends the
        // pointer-up.
        input().move(from);
        frames(1);
        field->on_pointer_down(vb::PointerEvent{id, from});
        input().move(to);
        frames(1);
    }

    // Two seconds, long enough for the eased view to come within the 0.1 degree tolerances.
    void settle() { frames(120); }

    vb::Node* settingsNode = nullptr;
    SoundManager* settings = nullptr;
    vb::Node* playerNode = nullptr;
    vb::Node* lookNode = nullptr;
    cameraFollow* follow = nullptr;
    FixedTouchField* field = nullptr;
};

float yaw_of(const vb::Node& n) { return n.euler().y; }
// Wrapped so that looking up reads as a negative angle, -30 and not 330, and compares directly
// with minX.
float pitch_of(const vb::Node& n) { return vb::wrap_180(n.euler().x); }

TEST_F(CameraLookTest, FirstFollowSwingsToTheStartingPitchAndTheHalfTurn) {
    settle();
    EXPECT_NEAR(pitch_of(*cameraNode), 22.0f, 0.1f);
    EXPECT_NEAR(yaw_of(*cameraNode), 180.0f, 0.1f);
}

TEST_F(CameraLookTest, DragRightTurnsByPixelsTimesSensitivityTimesRate) {
    look_drag({600.0f, 300.0f}, {700.0f, 300.0f});
    EXPECT_FLOAT_EQ(field->TouchDist.x, 100.0f * 0.5f);
    // The release comes before the long wait, so one frame's delta of 50 is all that counts: 50 *
    // 0.2 = 10 degrees, from 180 to 190.
    field->on_pointer_up(vb::PointerEvent{0, {700.0f, 300.0f}});
    settle();
    EXPECT_NEAR(yaw_of(*cameraNode), 180.0f + 100.0f * 0.5f * 0.2f, 0.1f);
}

TEST_F(CameraLookTest, ReleaseWithTheJoystickShownZeroesTheDeltaAtOnce) {
    look_drag({600.0f, 300.0f}, {640.0f, 300.0f});
    field->on_pointer_up(vb::PointerEvent{0, {640.0f, 300.0f}});
    frames(1);
    EXPECT_EQ(field->TouchDist, vb::Vec2(0.0f));
    settle();
    // A delta left over after the release would go on turning the camera, so a second wait must
    // not move the yaw.
    const float settled = yaw_of(*cameraNode);
    settle();
    EXPECT_NEAR(yaw_of(*cameraNode), settled, 1e-3f);
}

TEST_F(CameraLookTest, ReleaseWithTheJoystickHiddenKeepsTheLastDelta) {
    look_drag({600.0f, 300.0f}, {640.0f, 300.0f});
    // Hides the stick but not its parent, so the look area stays active and still gets the
    // pointer-up.
    stickNode->set_active(false);
    field->on_pointer_up(vb::PointerEvent{0, {640.0f, 300.0f}});
    frames(3);
    EXPECT_FLOAT_EQ(field->TouchDist.x, 40.0f * 0.5f);
}

TEST_F(CameraLookTest, HidingTheLookAreaEndsItsPress) {
    look_drag({600.0f, 300.0f}, {640.0f, 300.0f});
    controls->set_active(false);  // the finger lifts while hidden: no pointer-up reaches the area
    frames(2);
    controls->set_active(true);
    EXPECT_FALSE(field->Pressed);
    // Had the press survived the hiding, this jump from 640 to 900 would give a delta of 130.
    input().move({900.0f, 300.0f});
    frames(1);
    EXPECT_EQ(field->TouchDist, vb::Vec2(0.0f));
}

TEST_F(CameraLookTest, PitchStaysWithinItsLimitsAndDraggingUpLooksUp) {
    struct Case {
        float dy;  // screen pixels, down positive
        float pitch;
    };
    // The long drags ask for 2000 * 0.5 * 0.2 = 200 degrees and end at a limit; the short one asks
    // for 10 and gives 22 - 10 = 12. A smaller pitch looks further up.
    const Case cases[] = {{-2000.0f, -30.0f}, {2000.0f, 50.0f}, {-100.0f, 22.0f - 100.0f * 0.5f * 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.dy);
        // Back to the starting pitch first.
        follow->minX = follow->maxX = 22.0f;
        // With both limits at 22 a press without movement pins the pitch there. The limits must
        // open again before the real drag, or it could not turn at all.
        look_drag({600.0f, 400.0f}, {600.0f, 400.0f});
        follow->minX = -30.0f;
        follow->maxX = 50.0f;
        look_drag({600.0f, 400.0f}, {600.0f, 400.0f + c.dy});
        field->on_pointer_up(vb::PointerEvent{0, {}});
        settle();
        EXPECT_NEAR(pitch_of(*cameraNode), c.pitch, 0.1f);
    }
}

// Inverted, the same drag up looks down by as much; the turn left and right stays as it was.
TEST_F(CameraLookTest, InvertedLookTurnsTheDragUpIntoALookDown) {
    // Lets the opening swing finish, so that yaw_before is a resting angle and the later
    // differences hold the drags alone.
    settle();
    const float yaw_before = yaw_of(*cameraNode);
    settings->InvertLook = true;
    // 50 px right and 100 px up: 5 degrees of yaw and, inverted, 10 degrees down to a pitch of 32.
    look_drag({600.0f, 400.0f}, {650.0f, 300.0f});
    field->on_pointer_up(vb::PointerEvent{0, {}});
    settle();
    EXPECT_NEAR(pitch_of(*cameraNode), 22.0f + 100.0f * 0.5f * 0.2f, 0.1f);
    const float yaw_inverted = yaw_of(*cameraNode) - yaw_before;
    settings->InvertLook = false;
    look_drag({600.0f, 400.0f}, {650.0f, 300.0f});
    field->on_pointer_up(vb::PointerEvent{0, {}});
    settle();
    EXPECT_NEAR(pitch_of(*cameraNode), 22.0f, 0.1f) << "back up by the same";
    // Both drags went 50 px right, so the yaw adds up to twice the first turn whether inverted or
    // not.
    EXPECT_NEAR(yaw_of(*cameraNode) - yaw_before, 2.0f * yaw_inverted, 0.1f);
}

TEST_F(CameraLookTest, PointerIdPicksTheTouchAndFallsBackToTheMouseWhenPastTheList) {
    input().touch_down(0, {100.0f, 600.0f});  // the joystick finger
    input().touch_down(1, {900.0f, 300.0f});  // the look finger
    input().move({50.0f, 50.0f});
    frames(1);
    field->on_pointer_down(vb::PointerEvent{1, {900.0f, 300.0f}});
    input().touch_move(1, {920.0f, 300.0f});
    frames(1);
    // The 20 px come from touch 1; the mouse rests far away at (50, 50) and plays no part yet.
    EXPECT_FLOAT_EQ(field->TouchDist.x, 20.0f * 0.5f);

    // The first finger lifts: the look finger is now index 0, and index 1 is past the list.
    input().touch_up(0);
    frames(2);
    ASSERT_EQ(world.input().touch_count(), 1);
    input().move({80.0f, 50.0f});
    frames(1);
    // The old pointer position is now the mouse's 80, not the 920 where the look finger still
    // rests.
    EXPECT_FLOAT_EQ(field->PointerOld.x, 80.0f);
    EXPECT_FLOAT_EQ(field->PointerOld.y, 50.0f);
}

TEST_F(CameraLookTest, SensitivityIsTakenAtEachPress) {
    look_drag({600.0f, 300.0f}, {610.0f, 300.0f});
    EXPECT_FLOAT_EQ(field->TouchDist.x, 10.0f * 0.5f);
    field->on_pointer_up(vb::PointerEvent{0, {}});
    // Changed between two presses: the same 10 px drag gives 5 before and 10 after.
    settings->SensitivitySlidercurrentVal = 1.0f;
    input().move({620.0f, 300.0f});
    frames(1);
    look_drag({620.0f, 300.0f}, {630.0f, 300.0f});
    EXPECT_FLOAT_EQ(field->TouchDist.x, 10.0f * 1.0f);
}

TEST_F(CameraLookTest, FollowsThePlayerAtEyeHeight) {
    playerNode->set_position({3.0f, 5.0f, -2.0f});
    settle();
    const vb::Vec3 p = cameraNode->position();
    EXPECT_NEAR(p.x, 3.0f, 1e-3f);
    // The player's own height of 5 does not enter: the camera keeps a fixed world height.
    EXPECT_NEAR(p.y, cameraFollow::kEyeHeight, 1e-3f);
    EXPECT_NEAR(p.z, -2.0f, 1e-3f);
}

TEST_F(CameraLookTest, HiddenLookAreaFreezesFollowAndLook) {
    settle();
    controls->set_active(false);
    playerNode->set_position({3.0f, 0.9f, 3.0f});
    const vb::Vec3 before = cameraNode->position();
    settle();
    EXPECT_EQ(cameraNode->position(), before);
    controls->set_active(true);
    settle();
    EXPECT_NEAR(cameraNode->position().x, 3.0f, 1e-3f);
}

// While the controls are hidden the workshop turns the camera (to a bench, a screen); once they
// show again the view eases back from there, it does not jump.
TEST_F(CameraLookTest, ShownAgainTheViewEasesBackFromWhereTheCameraWasTurned) {
    settle();
    controls->set_active(false);
    frames(5);
    cameraNode->set_euler({40.0f, 90.0f, 0.0f});
    frames(5);
    controls->set_active(true);
    // Three frames are enough to show movement and too few to arrive: from 90 towards 180 the yaw
    // must have passed 90.5 but not 120.
    frames(3);
    EXPECT_GT(yaw_of(*cameraNode), 90.5f);
    EXPECT_LT(yaw_of(*cameraNode), 120.0f);
    EXPECT_GT(pitch_of(*cameraNode), 35.0f);
    settle();
    EXPECT_NEAR(pitch_of(*cameraNode), 22.0f, 0.1f);
    EXPECT_NEAR(yaw_of(*cameraNode), 180.0f, 0.1f);
}

TEST_F(CameraLookTest, WithoutTheLookAreaTheMouseAxesTurnTheCamera) {
    follow->mobileKeyboard = false;
    settle();
    input().move({100.0f, 0.0f});  // "Mouse X" is 0.1 per pixel
    frames(1);
    settle();
    // The mouse axes bypass the touch field and its sensitivity: 100 px * 0.1 * 0.2 = 2 degrees.
    EXPECT_NEAR(yaw_of(*cameraNode), 180.0f + 100.0f * 0.1f * 0.2f, 0.1f);
}

TEST_F(CameraLookTest, AnAimHoldsWhileFollowAndLookCarryOn) {
    settle();
    const vb::Vec3 eye(2.0f, 0.65f, 3.0f);
    // Half a unit down over one ahead is a pitch of about 26.6 degrees, inside the -30 to 50
    // limits.
    const vb::Vec3 target(2.0f, 0.15f, 4.0f);  // ahead on +z, below the eye
    aim_player(world, eye, target);
    EXPECT_NEAR(playerNode->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(playerNode->position().z, 3.0f, 1e-4f);
    // The resting yaw was 180 and the aim faces 0, so half a second of easing would show if the
    // look still held its old angles.
    frames(30);
    const vb::Vec3 wanted = glm::normalize(target - eye);
    // A dot product of 0.9999 allows an error of about 0.8 degrees.
    EXPECT_GT(glm::dot(cameraNode->forward(), wanted), 0.9999f);
    EXPECT_NEAR(glm::length(cameraNode->position() - eye), 0.0f, 1e-3f);
}

}  // namespace
