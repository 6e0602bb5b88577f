#include "scenes/game_scene/screen_tutorial.h"

#include "engine/ui/cutout_filter.h"
#include "scenes/ui_kit.h"
#include "ui/TutorialCutout.h"

namespace vb::game {
namespace {

using namespace ui_kit;
using namespace style;

struct Step {
    // The desktop control to press next, by the names the desktop may give it (first found).
    const char* targets[2];
    TextId hint;
};

// Step k is shown when step k is sent and asks for what sends step k + 1; step 8, a mail order
// taken, finds no step node and closes the overlay.
constexpr Step kSteps[] = {
    {{"WIFIBtn", nullptr}, TextId{"tutorial.wifi"}},
    {{"ConnectBtn", nullptr}, TextId{"tutorial.connect"}},
    {{"OnClickAppInstallBtn", nullptr}, TextId{"tutorial.open_apps"}},
    {{"InstallList", "AppPnl"}, TextId{"tutorial.install_app"}},
    {{"InstallingLoadingPnl", "AppPnl"}, TextId{"tutorial.installing"}},
    {{"OnClickAppInstallBtn", nullptr}, TextId{"tutorial.close_apps"}},
    {{"OnClickEmailBtn", nullptr}, TextId{"tutorial.open_mail"}},
    {{"EmailPnl", "E-Mail"}, TextId{"tutorial.take_order"}},
};

Node* find_target(Node& desktop, const Step& step) {
    for (const char* name : step.targets) {
        if (!name) continue;
        if (Node* n = desktop.find_deep(name)) return n;
    }
    return nullptr;
}

// A glowing frame just inside the hole's edge: four bars.
void add_frame(World& world, Node& step) {
    constexpr float kBar = 5.0f;
    struct Edge {
        const char* name;
        Vec2 min, max;
        Vec2 size;
    };
    const Edge edges[] = {
        {"Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, kBar}},
        {"Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, kBar}},
        {"Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {kBar, 0.0f}},
        {"Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {kBar, 0.0f}},
    };
    for (const Edge& e : edges) {
        Node& bar = world.create_node(e.name, &step);
        auto& rect = bar.add<UiRect>();
        rect.set_anchors(e.min, e.max);
        rect.set_pivot((e.min + e.max) * 0.5f);
        rect.set_size_delta(e.size);
        bar.add<Image>(kHighlight).set_raycast_target(false);
    }
}

Node& add_background(World& world, Node& holder, int k) {
    Node& bg = stretched(world, holder, std::to_string(k));
    for (const char* piece : {"Below", "Above", "Left", "Right"}) {
        Node& p = world.create_node(piece, &bg);
        p.add<UiRect>();
        p.add<Image>(kShade).set_raycast_target(false);
    }
    bg.set_active(false);
    return bg;
}

}  // namespace

void build_screen_tutorial(World& world, Node& screen_tut, Node& desktop) {
    std::vector<TutorialCutout*> cutouts;
    for (int k = 0; k < int(std::size(kSteps)); ++k) {
        Node& step = element(world, screen_tut, std::to_string(k), kCentre, {0.0f, 0.0f}, {200.0f, 100.0f});
        add_frame(world, step);
        auto& cutout = step.add<TutorialCutout>();
        cutout.Target = find_target(desktop, kSteps[k]);
        step.set_active(false);
        cutouts.push_back(&cutout);
    }
    // Last child: the backgrounds, each with its step's hint on top.
    Node& holder = stretched(world, screen_tut, "Bg");
    for (std::size_t k = 0; k < cutouts.size(); ++k) {
        Node& bg = add_background(world, holder, int(k));
        Node& hint = element(world, bg, "Hint", kCentre, {0.0f, 0.0f}, {460.0f, 64.0f});
        panel(world, hint, kBubble, 20).set_raycast_target(false);
        text_child(world, hint, "Label", kSteps[k].hint, kHintSize, kInk, 10.0f);
        cutouts[k]->Background = &bg;
        cutouts[k]->Hint = &hint;
    }
    if (!screen_tut.get<CutoutFilter>()) screen_tut.add<CutoutFilter>();
}

}  // namespace vb::game
