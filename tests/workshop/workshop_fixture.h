/*
 * Builds a small workshop scene in memory, so that a test gets a wired GameManager by declaring
 * one Workshop. The constructor creates sound and tutorial objects first, then the camera,
 * controls, PCs, drop spots and camera points, and last hands those nodes to GameManager. Tests
 * then drive the scene through gm and the kept node pointers, advance time through g or settle(),
 * and read results with the small query helpers. Most nodes start inactive, so a test can see what
 * gets switched on.
 */
#pragma once
// The workshop's corner of the game scene, small: the camera with its hold point and the
// controller, the walking controls, the user PC, the carry PC, the two drop spots, the camera
// points, one customer PC template, and the guidance, tutorial and sound objects it calls.
#include "../ui/instruction_fixture.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/mesh.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/physics3d.h"
#include "engine/ui/image.h"
#include "player/CameraZoom.h"
#include "ui/SoundManager.h"
#include "ui/TutorialManager.h"
#include "workshop/Components.h"
#include "workshop/GameController.h"
#include "workshop/GameManager.h"

namespace vb::test {

struct Workshop {
    // Must stay declared before ui: members are initialised in declaration order, and ui is built
    // from *g.world.
    GameWorld g;
    Guidance ui;
    GameManager* gm = nullptr;
    Node* camera = nullptr;
    Node* hold = nullptr;
    Node* movement = nullptr;
    Image* dot = nullptr;
    Node* interactor = nullptr;
    Node* user_pc = nullptr;
    Node* power_btn = nullptr;
    Node* screen_btn = nullptr;
    Node* desktop = nullptr;
    Node* email = nullptr;
    Node* empty_pc = nullptr;
    Node* spots = nullptr;
    Node* cam_pos = nullptr;
    std::vector<Node*> hints;
    // GameManager is given this member's address, so the Workshop has to stay where it was
    // constructed. A copied or moved fixture would leave gm pointing at the old object's template.
    Template pc_template;

    explicit Workshop(std::uint32_t seed = 7) : g(seed), ui(make_guidance(*g.world)) {
        World& w = *g.world;
        w.service<Physics3D>();
        // Stays open until the constructor returns, so every node and component below is created
        // inside this one scope.
        World::BuildScope build(w);
        make_sound(w);
        make_tutorial(w);

        camera = &w.create_node("Main Camera");
        camera->set_tag("MainCamera");
        hold = &camera->add_child("HoldPoint");
        hold->set_local_position({0.0f, -0.4f, 0.6f});

        movement = &w.create_node("Movement");
        movement->add_child("Joystick");
        movement->add_child("LookArea");
        dot = &movement->add_child("CenterPoint").add<Image>();
        movement->set_active(false);
        interactor = &w.create_node("Interactor");
        interactor->set_active(false);
        power_btn = &w.create_node("userPCBtn");
        power_btn->set_active(false);
        screen_btn = &w.create_node("ScreenBtn");
        screen_btn->set_active(false);
        desktop = &w.create_node("DesktopApps");
        desktop->set_active(false);
        email = &w.create_node("Email");
        email->set_active(false);

        user_pc = &w.create_node("User PC");
        user_pc->set_position({-5.0f, 0.0f, 5.0f});
        std::vector<std::shared_ptr<Material>> mats;
        for (int i = 0; i < 3; ++i) mats.push_back(Material::create("Standard"));
        user_pc->add<MeshRenderer>(Mesh::box(), mats);
        user_pc->add<BoxCollider>(Vec3(0.4f));
        user_pc->set_layer(GameManager::kInteractLayer);

        empty_pc = &w.create_node("Empty PC");
        empty_pc->set_position({5.0f, 0.0f, 5.0f});
        empty_pc->add<BoxCollider>(Vec3(0.3f));
        empty_pc->add_child("ONClickWindowInsatallBtn").set_active(false);
        empty_pc->set_layer(GameManager::kInteractLayer);
        empty_pc->set_active(false);

        spots = &w.create_node("PcPickDropPos");
        // The two spots differ in both position and yaw, so a PC placed at the wrong one shows up
        // in either value.
        const Vec3 at[] = {{0.0f, -0.5f, 8.0f}, {6.0f, -0.5f, 2.0f}};
        const float yaw[] = {-90.0f, 45.0f};
        for (int i = 0; i < 2; ++i) {
            Node& spot = spots->add_child("PC Pos");
            spot.set_position(at[i]);
            spot.set_euler({0.0f, yaw[i], 0.0f});
            spot.add<BoxCollider>(Vec3(0.3f));
            spot.set_layer(GameManager::kInteractLayer);
            spot.set_active(false);
        }

        cam_pos = &w.create_node("camPos");
        // Each point gets its own pose worked out from its index: point 2 sits at local (2, 0.7,
        // 8) with pitch 20 and yaw 180. Point 4 has yaw 360, which faces the same way as yaw 0, so
        // tell those two apart by position or pitch.
        for (int i = 0; i < 5; ++i) {
            Node& p = cam_pos->add_child(std::to_string(i));
            p.set_local_position({float(i), 0.5f + 0.1f * float(i), 10.0f - float(i)});
            p.set_local_euler({10.0f * float(i), 90.0f * float(i), 0.0f});
        }

        // The lambda captures nothing and can call build_customer_pc only because that function is
        // static.
        pc_template = Template{"Test PC", [](World& tw) -> Node& { return build_customer_pc(tw); }};

        // GameController and CameraZoom start disabled, while GameManager below is left as add()
        // made it.
        camera->add<GameController>().set_enabled(false);
        camera->add<CameraZoom>().set_enabled(false);
        gm = &camera->add<GameManager>();
        // These references are assigned after add() returns, so GameManager's constructor can't
        // use them. This node has no member in Workshop, so tests reach it through gm.
        gm->TapToPlayObj = &w.create_node("TapToPlayObj");
        gm->Movement = movement;
        gm->Interactor = interactor;
        gm->camPos = cam_pos;
        gm->UserPC = user_pc;
        gm->userPCBtn = power_btn;
        gm->ScreenBtn = screen_btn;
        gm->DesktopApps = desktop;
        gm->Email = email;
        gm->EmptyPC = empty_pc;
        gm->PcPickDropPos = spots;
        gm->PcTemplates = {&pc_template};
    }

    static Node& build_customer_pc(World& w) {
        Node& root = w.create_node("Customer PC");
        Node& cover = root.add_child("Cover");
        // The cover's collider starts disabled while the root gets its own further down, so a
        // collider check must name the right node.
        cover.add<BoxCollider>(Vec3(0.05f, 0.4f, 0.4f)).set_enabled(false);
        auto& record = root.add<Components>();
        const char* names[] = {"CPU", "GPU", "RAM", "FAN", "HD", "Supply"};
        for (int k = 0; k < 6; ++k) {
            Node& part = root.add_child(names[k]);
            part.add<MeshRenderer>(Mesh::box(), Material::create("Standard"));
            const Ref<Node> ref(&part);
            // Each part goes into exactly one list, so every list in the record holds one entry: k
            // = 3 puts the FAN node in record.FAN.
            if (k == 0) record.CPU.push_back({ref, true});
            if (k == 1) record.GPU.push_back({ref, true});
            if (k == 2) record.RAM.push_back({ref, true});
            if (k == 3) record.FAN.push_back({ref, true});
            if (k == 4) record.HD.push_back({ref, true});
            if (k == 5) record.Supply.push_back({ref, true});
        }
        record.FullTransparentMat = Material::create("Transparent", Vec4(1, 1, 1, 0.1f));
        root.add<BoxCollider>(Vec3(0.2f, 0.4f, 0.4f));
        // Comes after the cover and all six parts are attached, so that they are in the tree when
        // the layer is applied.
        root.set_layer_recursive(6);
        return root;
    }

    void make_sound(World& w) {
        Node& n = w.create_node("SoundManager");
        auto& sound = n.add<SoundManager>();
        // clicks() finds this source by its node name, so renaming the child means changing the
        // string there too.
        auto& src = n.add_child("_clickBtn").add<AudioSource>();
        src.set_clip(make_clip("ClickBtnSound"));
        sound._clickBtn = &src;
    }

    void make_tutorial(World& w) {
        Node& n = w.create_node("TutorialHints");
        auto& tutorial = n.add<TutorialManager>();
        for (int i = 0; i < 5; ++i) {
            Node& hint = n.add_child(std::to_string(i));
            hint.set_active(false);
            // Aray and hints are filled in step, so hints[i] is the node the tutorial holds at
            // index i.
            tutorial.Aray.emplace_back(&hint);
            hints.push_back(&hint);
        }
    }

    int clicks() { return g.world->service<Audio>().null_backend().starts_of_source_named("_clickBtn"); }
    // Only 0 and 1 are valid. The cast would turn a negative index into a huge one.
    Node* spot(int i) const { return spots->child(static_cast<std::size_t>(i)); }
    Node* bench_pc() const { return gm->CurrentPC.get(); }
    // Runs frames until every message sent so far is fully typed.
    void settle() { g.seconds(3.0); }
};

// Returns false for a null node, for a node with no BoxCollider and for a disabled one, so a false
// result alone doesn't prove that the collider exists.
inline bool collider_on(const Node* n) {
    const auto* c = n ? n->get<BoxCollider>() : nullptr;
    return c && c->enabled();
}

}  // namespace vb::test
