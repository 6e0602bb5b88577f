#pragma once
// The bench corner of the workshop: a camera the drag router casts from (at the origin, looking
// along +z), the part buttons and checklist, one replacement part per category, the repair-done
// button, the installer's window, the shop window behind the desktop's toggle and the two hints.
// Damaged slots are made by the test and put on the repair list directly; the stock is the
// first run's.
#include <string>

#include "computer/DesktopManager.h"
#include "core/ComponentCatalogue.h"
#include "core/GlobalValues.h"
#include "engine/core/picture.h"
#include "engine/scene3d/camera.h"
#include "ui/UITutorialManager.h"
#include "workshop/Comp_POS.h"
#include "workshop/PcCover.h"
#include "workshop_fixture.h"

namespace vb::test {

struct Bench : Workshop {
    Camera* cam = nullptr;
    GameController* router = nullptr;
    Node* part_pnl = nullptr;
    Node* check_list = nullptr;
    Node* done_btn = nullptr;
    Node* installer = nullptr;
    Node* shop = nullptr;
    Node* spares = nullptr;
    Node* swipe = nullptr;
    Node* zoom = nullptr;
    Node* bench_pc_node = nullptr;
    const Picture* done_icon = nullptr;
    const Picture* pending_icon = nullptr;
    std::shared_ptr<Material> ghost = Material::create("Transparent", Vec4(0, 1, 0, 0.5f));
    std::shared_ptr<Material> clear = Material::create("Transparent", Vec4(1, 1, 1, 0));
    std::shared_ptr<Material> broken = Material::create("Transparent", Vec4(1, 1, 1, 0.1f));

    static constexpr float kDistance = 0.1f;

    explicit Bench(std::uint32_t seed = 7) : Workshop(seed) {
        build();
        // The first-run stock the shop window seeds, and the desktop opened once to take the order.
        SeedComponentStock(g.store);
        desktop->set_active(true);
        desktop->set_active(false);
        start_clicks = Workshop::clicks();
    }

    // The desktop's start-up clicks once as it shows the saved wallpaper; the bench counts from here.
    int clicks() { return Workshop::clicks() - start_clicks; }
    int start_clicks = 0;

    void build() {
        World& w = *g.world;
        World::BuildScope build(w);
        cam = &camera->add<Camera>();
        router = camera->get<GameController>();
        router->maincamera = cam;
        add_sound("_CoverOpen", &SoundManager::_CoverOpen);
        add_sound("_LvlComplete", &SoundManager::_LvlComplete);

        done_icon = &w.pictures().add(Picture{"doneIcon", 4, 4, std::vector<std::uint8_t>(64, 255)});
        pending_icon = &w.pictures().add(Picture{"PendingIcon", 4, 4, std::vector<std::uint8_t>(64, 128)});
        part_pnl = &w.create_node("ComponentPnl");
        check_list = &w.create_node("ComponentListPnl");
        spares = &w.create_node("SpwanComponet");
        for (const ComponentCategory& c : ComponentCategories) {
            const std::string name(c.name);
            part_pnl->add_child(name);
            Node& row = check_list->add_child(name);
            row.add_child("Tick").add<Image>().set_picture(pending_icon);
            Node& spare = spares->add_child(name);
            spare.set_position({0.0f, 0.0f, 2.0f});
            spare.add<MeshRenderer>(Mesh::box(Vec3(0.05f)), Material::create("Standard"));
            spare.add<BoxCollider>(Vec3(0.05f));
            auto& part = spare.add<Comp_POS>();
            part.ActualTexture = Material::create("Standard", Vec4(0.2f, 0.2f, 0.8f, 1));
            part.TransparentTexture = ghost;
            part.FullTransparentTexture = clear;
            part.Distance = kDistance;
            part._canMoveX = part._canMoveY = true;
            part._backToOriginalAllowed = true;
            spare.set_active(false);
        }
        part_pnl->set_active(false);
        check_list->set_active(false);
        done_btn = &w.create_node("RepairingDoneBtn");
        done_btn->set_active(false);
        installer = &w.create_node("windowSoftware");
        installer->set_active(false);
        shop = &w.create_node("Shop & Inventory");
        shop->set_active(false);
        auto& desktop_manager = desktop->add<DesktopManager>();
        desktop_manager.shopPanl = shop;

        Node& hints = w.create_node("UITutorialManager");
        auto& screen = hints.add<UITutorialManager>();
        swipe = &w.create_node("Swipe");
        swipe->set_active(false);
        zoom = &w.create_node("Zoom");
        zoom->set_active(false);
        screen.Swipe = swipe;
        screen.Zoom = zoom;

        std::vector<std::shared_ptr<Material>> carry_mats{Material::create("Standard"), Material::create("Standard")};
        empty_pc->add<MeshRenderer>(Mesh::box(), carry_mats);
        bench_pc_node = &w.create_node("Bench PC");
        bench_pc_node->add<BoxCollider>(Vec3(0.3f));
        gm->CurrentPC = bench_pc_node;
        gm->CurrentPCCollider = bench_pc_node->get<BoxCollider>();
        gm->SpwanComponet = spares;
        gm->ComponentPnl = part_pnl;
        gm->ComponentListPnl = check_list;
        gm->RepairingDoneBtn = done_btn;
        gm->doneIcon = done_icon;
        gm->windowSoftware = installer;
    }

    // A damaged slot of the bench PC, named after its category (and a number), see-through until
    // filled, put on the repair list.
    Node& damaged_slot(const std::string& name, Vec3 position) {
        Node& slot = bench_pc_node->add_child(name);
        slot.set_position(position);
        slot.add<MeshRenderer>(Mesh::box(Vec3(0.05f)), broken);
        GlobalValues::CompListForRepir111.emplace_back(&slot);
        return slot;
    }

    Node* spare(int index) const { return spares->child(static_cast<std::size_t>(index)); }
    Comp_POS& part(int index) const { return *spare(index)->get<Comp_POS>(); }
    Node* button(int index) const { return part_pnl->child(static_cast<std::size_t>(index)); }
    const Picture* tick(int index) const {
        return check_list->child(static_cast<std::size_t>(index))->child(0)->get<Image>()->picture();
    }
    int starts(const char* source) { return g.world->service<Audio>().null_backend().starts_of_source_named(source); }

    static void add_sound(const char* name, Ref<AudioSource> SoundManager::*field) {
        SoundManager* sound = SoundManager::instance;
        auto& src = sound->node().add_child(name).add<AudioSource>();
        src.set_clip(make_clip(name));
        sound->*field = &src;
    }
};

inline std::shared_ptr<Material> material_of(const Node* n) {
    const auto* r = n ? n->get<MeshRenderer>() : nullptr;
    return r ? r->shared_material() : nullptr;
}

}  // namespace vb::test
