#pragma once
#include <gtest/gtest.h>

#include "core/GameStateOwner.h"
#include "core/GlobalValues.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/physics3d.h"
#include "engine/store/memory_pref_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_rect.h"
#include "player/joystick_flag.h"

namespace player_test {

inline constexpr double kFrame = 1.0 / 60.0;

// A small world of its own per test: in-memory store, fixed seed, the UI, 3D collision and
// tween services in the game's order, a main camera node, and walking controls with a joystick
// in the bottom-left corner of a 1280x720 screen. Time runs in fixed 1/60 s frames.
class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() {
        GameStateOwner::claim(world);
        world.service<vb::EventSystem>();
        world.service<vb::Physics3D>();
        world.service<vb::Tweens>();
        cameraNode = &world.create_node("Main Camera");
        cameraNode->set_tag("MainCamera");
        camera = &cameraNode->add<vb::Camera>(65.0f);

        vb::Node& canvas = world.create_node("Canvas");
        canvas.add<vb::Canvas>();
        controls = &world.create_node("Movement", &canvas);
        stickNode = &world.create_node("Joystick", controls);
        stickNode->add<vb::UiRect>().place({0.0f, 0.0f}, {100.0f, 100.0f}, {200.0f, 200.0f});
        stickNode->add<vb::Image>();
        stick = &stickNode->add<vb::Joystick>();
        bind_joystick_flag(*stick);
    }

    void frames(int n) { world.step_frames(n, kFrame); }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    vb::ScriptedInput& input() { return world.scripted_input(); }

    // A finger on the stick at `deflection` (y up, 1 = the rim), held until lifted.
    void push_stick(vb::Vec2 deflection) {
        const vb::Rect r = vb::ui_screen_rect(*stickNode);
        const float radius = 0.5f * r.w;
        input().touch_down(0, r.centre() + vb::Vec2(deflection.x, -deflection.y) * radius);
        frames(1);
    }
    void lift_stick() {
        input().touch_up(0);
        frames(1);
    }

    // A static box whose top face is at y = 0.
    vb::Node& floor_box(vb::Vec3 size = {40.0f, 1.0f, 40.0f}) {
        vb::Node& n = world.create_node("Floor");
        n.set_position({0.0f, -size.y * 0.5f, 0.0f});
        n.add<vb::BoxCollider>(size);
        return n;
    }

    vb::MemoryPrefStore store;
    vb::World world{vb::WorldConfig{7, &store}};
    vb::Node* cameraNode = nullptr;
    vb::Camera* camera = nullptr;
    vb::Node* controls = nullptr;
    vb::Node* stickNode = nullptr;
    vb::Joystick* stick = nullptr;
};

}  // namespace player_test
