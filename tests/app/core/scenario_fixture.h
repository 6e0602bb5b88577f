#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/registry.h"
#include "app/core/scenario_runner.h"
#include "app/core/script_hooks.h"
#include "core/GameStateOwner.h"
#include "core/GlobalValues.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/bindings.h"
#include "engine/core/events.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/physics3d.h"
#include "engine/store/memory_pref_store.h"
#include "engine/ui/event_system.h"

namespace vb::app::testing {

// What the game saw of the input in one frame.
struct SeenFrame {
    bool held = false;
    Vec2 pointer{0.0f};
    int touches = 0;
    Vec2 first_touch{0.0f};
    bool w_held = false;
    std::string typed;
    double game_time = 0.0;
    double real_time = 0.0;
};

class InputRecorder : public Behaviour {
public:
    std::vector<SeenFrame> frames;

protected:
    void on_frame() override {
        const Input& in = world().input();
        SeenFrame f;
        f.held = in.pointer_held();
        f.pointer = in.pointer_position();
        f.touches = in.touch_count();
        if (f.touches > 0) f.first_touch = in.touches().front().position;
        f.w_held = in.key_held(Key::W);
        f.typed = in.typed_text();
        f.game_time = world().time().now;
        f.real_time = world().time().real_now;
        frames.push_back(f);
    }
};

// Counts pointer presses delivered to its node (a collider's node, or a control).
class PressCounter : public Behaviour {
public:
    int downs = 0;
    int ups = 0;
    void on_pointer_down(const PointerEvent&) override { ++downs; }
    void on_pointer_up(const PointerEvent&) override { ++ups; }
};

// A stand-in game class with operations and a node field, registered as "Counter".
class Counter : public Behaviour {
public:
    int bumps = 0;
    int last = -1;
    Node* Holder = nullptr;
    void Bump() { ++bumps; }
    void Add(int n) { last = n; }
};

// Shop                       (root)
//   Panel                    ComponentPnl-like list: CPU, GPU, "Spaced Name"
//   Other / CPU              a second CPU, so a bare "CPU" is ambiguous
//   Hidden (inactive) / Inner
//   User PC                  a 3D node with a collider, 5 units in front of the camera
//   Far PC                   a collider behind the camera
//   Main Camera              tagged MainCamera, at the origin looking along +z
//   Logic                    Counter + InputRecorder
class ScenarioTest : public ::testing::Test {
protected:
    ScenarioTest() {
        WorldConfig config;
        config.prefs = &store;
        world = std::make_unique<World>(config);
        GameStateOwner::claim(*world);
        world->add_service<EventSystem>();  // before the 3D world, as the session orders them
        world->add_service<Physics3D>(*world);

        shop = &world->create_node("Shop");
        panel = &shop->add_child("Panel");
        cpu = &panel->add_child("CPU");
        panel->add_child("GPU");
        spaced = &panel->add_child("Spaced Name");
        Node& other = shop->add_child("Other");
        other_cpu = &other.add_child("CPU");
        hidden = &shop->add_child("Hidden");
        inner = &hidden->add_child("Inner");
        hidden->set_active(false);

        user_pc = &shop->add_child("User PC");
        user_pc->set_position({0.0f, 0.0f, 5.0f});
        user_pc->add<BoxCollider>(Vec3(1.0f));
        user_pc_presses = &user_pc->add<PressCounter>();

        Node& far_pc = shop->add_child("Far PC");
        far_pc.set_position({0.0f, 0.0f, -5.0f});
        far_pc.add<BoxCollider>(Vec3(1.0f));

        camera_node = &world->create_node("Main Camera");
        camera_node->set_tag("MainCamera");
        camera_node->add<Camera>();

        Node& logic = world->create_node("Logic");
        counter = &logic.add<Counter>();
        counter->Holder = panel;
        recorder = &logic.add<InputRecorder>();

        Bindings::of(*world)
            .bind_class<Counter>("Counter")
            .call("Bump", &Counter::Bump)
            .call("Add", &Counter::Add)
            .field("Holder", &Counter::Holder);
        install_game_helpers(Registry::of(*world));  // expect-global reads the game's values
        Registry::of(*world).add_sound_cue("ClickBtnSound", [this](World&) { return clicks_played; });
        world->step(1.0 / 60.0);  // first-frame hooks run, the screen size is stamped
        recorder->frames.clear();
    }

    ~ScenarioTest() override { world.reset(); }

    int run(const std::string& script) {
        out.str("");
        err.str("");
        return run_scenario_text(*world, "t.vbs", script, out, err);
    }

    // The last line written to out.
    std::string summary() const {
        std::string text = out.str();
        if (!text.empty() && text.back() == '\n') text.pop_back();
        const auto nl = text.rfind('\n');
        return nl == std::string::npos ? text : text.substr(nl + 1);
    }

    MemoryPrefStore store;
    std::unique_ptr<World> world;
    Node* shop = nullptr;
    Node* panel = nullptr;
    Node* cpu = nullptr;
    Node* spaced = nullptr;
    Node* other_cpu = nullptr;
    Node* hidden = nullptr;
    Node* inner = nullptr;
    Node* user_pc = nullptr;
    PressCounter* user_pc_presses = nullptr;
    Node* camera_node = nullptr;
    Counter* counter = nullptr;
    InputRecorder* recorder = nullptr;
    int clicks_played = 0;
    std::ostringstream out;
    std::ostringstream err;
};

}  // namespace vb::app::testing
