/*
 * Builds the nodes an Instruction works on and returns pointers to them in a Guidance. The world
 * owns the nodes, so it must outlive the struct. Instruction is handed the panel, toast, marker
 * and spots, but not the texts, the toast image or the on/off button, which it has to find by
 * itself.
 */
#pragma once
// The instruction panel, toast and marker as the game scene lays them out, in a test world.
#include "../workshop/game_fixture.h"
#include "engine/core/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "ui/Instruction.h"

namespace vb::test {

struct Guidance {
    Instruction* guide = nullptr;
    Node* panel = nullptr;
    UiRect* rect = nullptr;
    TextLabel* text = nullptr;
    Node* on_off = nullptr;
    Node* toast = nullptr;
    Image* toast_img = nullptr;
    TextLabel* toast_text = nullptr;
    Node* marker = nullptr;
    std::vector<Node*> spots;

    float y() const { return rect->anchored_y(); }
};

inline Guidance make_guidance(World& world) {
    Guidance g;
    world.service<Tweens>();
    // Ends on return, when the Instruction added below already has its fields.
    World::BuildScope build(world);
    Node& canvas = world.create_node("Canvas");
    canvas.add<Canvas>();
    g.panel = &canvas.add_child("InstructionPnl");
    g.rect = &g.panel->add<UiRect>();
    // The panel starts at its hidden height, so a test sees the whole slide down.
    g.rect->place({0.5f, 1.0f}, {0.0f, Instruction::kHiddenY}, {760.0f, 140.0f});
    g.text = &g.panel->add_child("InstructionTxt").add<TextLabel>();
    g.panel->add_child("Okbtn");
    g.on_off = &g.panel->add_child("OnOffbtn");
    g.toast = &canvas.add_child("ToastPnl");
    g.toast->add<UiRect>();
    g.toast_img = &g.toast->add<Image>();
    g.toast_text = &g.toast->add_child("ToastTxt").add<TextLabel>();
    g.toast->set_active(false);
    g.marker = &world.create_node("Particle");
    for (int i = 0; i < 3; ++i) {
        Node& spot = world.create_node(std::to_string(i));
        // Spot 2, for example, is at (4, 0.5, 8); no two coincide, so a position tells which was
        // picked.
        spot.set_position({float(i) * 2.0f, 0.5f, 10.0f - float(i)});
        g.spots.push_back(&spot);
    }
    Node& holder = world.create_node("Instruction");
    g.guide = &holder.add<Instruction>();
    g.guide->InstructionPnl = g.panel;
    g.guide->ToastPnl = g.toast;
    g.guide->Particle = g.marker;
    for (Node* s : g.spots) g.guide->ParticlePos.emplace_back(s);
    return g;
}

}  // namespace vb::test
