#include "scenes/game_scene/player_rig.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/physics3d.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_rect.h"
#include "player/CameraZoom.h"
#include "player/FixedTouchField.h"
#include "player/PlayerMovement.h"
#include "player/cameraFollow.h"
#include "player/joystick_flag.h"
#include "scenes/game_scene/game_scene.h"

namespace vb::game {
namespace {

// Scene values.
constexpr float kCapsuleRadius = 0.3f;  // fits the 1 m doorway and the aisles between the tables
constexpr float kCapsuleHeight = 1.8f;  // feet on the floor when the node stands 0.9 above it
constexpr float kStepOffset = 0.2f;     // over the rug and skirting, not onto a table
constexpr float kLookUp = -40.0f;       // pitch limits: the lamps above, the table tops below
constexpr float kLookDown = 60.0f;
constexpr float kPinchSpeed = 0.1f;  // degrees of view per pixel: a 100 px spread zooms 10 degrees
// Inside the door, facing into the shop, the rug and the open floor ahead.
constexpr Vec3 kStart{0.0f, kFloorY + kCapsuleHeight * 0.5f, 16.3f};
constexpr float kStartYaw = 180.0f;

template <class T, class... Args>
T& get_or_add(Node& node, Args&&... args) {
    if (T* found = node.get<T>()) return *found;
    return node.add<T>(std::forward<Args>(args)...);
}

void rig_body(Node& player, Node& camera, Joystick& stick) {
    player.set_position(kStart);
    player.set_euler({0.0f, kStartYaw, 0.0f});
    auto& mover = get_or_add<CapsuleMover>(player, kCapsuleRadius, kCapsuleHeight, kStepOffset);
    mover.set_radius(kCapsuleRadius);
    mover.set_height(kCapsuleHeight);
    mover.set_step_offset(kStepOffset);

    auto& walk = get_or_add<PlayerMovement>(player);
    walk.Camera = &camera;
    walk.joystick = &stick;
    // On in both profiles: on a touch screen the keys read 0, so letting go of the stick stops
    // the player instead of leaving the last direction walking for ever.
    walk.isKeyboard = true;
}

void rig_look(Node& camera, Node& player, Joystick& stick, FixedTouchField& look) {
    get_or_add<PhysicsBody>(camera);
    auto& follow = get_or_add<cameraFollow>(camera);
    follow.player = &player;
    follow.joystick = &stick;
    follow.touchfield = &look;
    follow.minX = kLookUp;
    follow.maxX = kLookDown;
    // The look area in both profiles: on a desktop the mouse also clicks the shop's buttons, so
    // it turns the camera only while dragged on the area, never by merely moving.
    follow.mobileKeyboard = true;
    // Look on from the pose the scene gave the camera; otherwise the first follow snaps the view
    // out of the door and swings it half a turn back when the walking controls first show.
    follow.aim_at(camera.position(), camera.position() + camera.forward());

    auto& zoom = get_or_add<CameraZoom>(camera);
    zoom.zoomSpeed = kPinchSpeed;
    zoom.set_enabled(false);  // the workshop turns it on at the open bench
}

// Touch: the look area is the right half, the thumb on the stick has the left. Desktop: the
// mouse drags the view anywhere, so the area fills the screen behind the other controls.
void lay_out_look_area(Node& look, bool touch) {
    auto* rect = look.get<UiRect>();
    if (!rect) rect = &look.add<UiRect>();
    if (touch) {
        rect->set_anchors({0.5f, 0.0f}, {1.0f, 1.0f});
    } else {
        rect->set_anchors({0.0f, 0.0f}, {1.0f, 1.0f});
        look.set_sibling_index(0);
    }
    rect->set_size_delta({0.0f, 0.0f});
    if (!look.get<Image>()) look.add<Image>().set_color(Vec4(1.0f, 1.0f, 1.0f, 0.0f));
}

// On a desktop the keys walk: the stick is neither drawn nor pressed, and a drag where it would
// be turns the view like anywhere else on the look area behind it.
void hide_stick(Node& stick) {
    for (Node* n : {&stick, stick.child(0)}) {
        if (!n) continue;
        if (auto* image = n->get<Image>()) image->set_enabled(false);
    }
}

}  // namespace

void rig_player(World& /*world*/, const PlayerRigNodes& nodes, bool touch) {
    if (!nodes.player || !nodes.camera || !nodes.joystick || !nodes.look_area) {
        log::warn(
            "Game Scene: the player, the camera, the joystick or the look area is missing; "
            "walking and looking stay off");
        return;
    }
    auto& stick = get_or_add<Joystick>(*nodes.joystick);
    bind_joystick_flag(stick);
    if (!touch) hide_stick(*nodes.joystick);
    lay_out_look_area(*nodes.look_area, touch);
    auto& look = get_or_add<FixedTouchField>(*nodes.look_area);
    rig_body(*nodes.player, *nodes.camera, stick);
    rig_look(*nodes.camera, *nodes.player, stick, look);
}

}  // namespace vb::game
