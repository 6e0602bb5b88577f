#include "scenes/script_helpers.h"

#include <cstdio>
#include <string_view>

#include "core/GlobalValues.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/display.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/accessibility.h"
#include "engine/ui/canvas.h"
#include "ui/SoundManager.h"
#include "workshop/GameManager.h"

namespace vb::game {
namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The child of `panel` whose name begins the slot's name: the category's part button, or its
// replacement part.
Node* child_for(Node* panel, const char* field, const std::string& name, std::string& error) {
    if (!panel) {
        error = std::string("GameManager.") + field + " holds no node";
        return nullptr;
    }
    for (std::size_t i = 0; i < panel->child_count(); ++i) {
        Node* child = panel->child(i);
        if (!child->destroy_pending() && std::string_view(name).starts_with(child->name())) return child;
    }
    error = std::string("GameManager.") + field + " has no child for " + quoted(name);
    return nullptr;
}

bool in_repair_list(const Node& slot) {
    for (const Ref<Node>& r : GlobalValues::CompListForRepir111)
        if (r.get() == &slot) return true;
    return false;
}

// As the runner writes numbers: at most four decimals, no trailing zeros.
std::string format_distance(float d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", double(d));
    std::string text = buf;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// Presses the category's part button; the replacement must come out.
std::optional<std::string> take_part(ScriptDriver& run, GameManager& gm, const std::string& slot_name,
                                     const Node& part) {
    std::string error;
    Node* button = child_for(gm.ComponentPnl.get(), "ComponentPnl", slot_name, error);
    if (!button) return error;
    if (!button->active_in_hierarchy()) {
        return "the part button " + quoted(button->name()) + " for " + quoted(slot_name) + " is not shown";
    }
    const auto at = run.point_at(*button, error);
    if (!at) return "cannot point at the part button " + quoted(button->name()) + ": " + error;
    run.click_at(*at);
    if (!part.active_in_hierarchy()) {
        return "pressing the part button " + quoted(button->name()) +
               " showed no replacement (no stock of it? the shop may have opened)";
    }
    return std::nullopt;
}

std::optional<std::string> fit_part(ScriptDriver& run, GameManager& gm, Node& slot) {
    const std::string& name = slot.name();
    std::string error;
    Node* part = child_for(gm.SpwanComponet.get(), "SpwanComponet", name, error);
    if (!part) return error;
    // A replacement still out after a missed drop is dragged again, as a player would.
    if (!part->active_in_hierarchy()) {
        if (auto problem = take_part(run, gm, name, *part)) return problem;
    }
    const auto from = run.point_at(*part, error);
    if (!from) return "cannot point at the replacement " + quoted(part->name()) + ": " + error;
    const auto to = run.drop_pixel(*part, slot.position());
    if (!to) return "the replacement " + quoted(part->name()) + " cannot reach " + quoted(slot.path());
    run.drag(*from, *to, 30);
    if (in_repair_list(slot)) {
        return "dropping the replacement " + quoted(part->name()) + " did not fill " + quoted(slot.path()) +
               ": it was dropped " + format_distance(glm::distance(part->position(), slot.position())) + " from it";
    }
    return std::nullopt;
}

// For each damaged part of the repair list, in order: its category's part button, then its
// replacement dragged onto it, the way a player drops it (the part keeps its depth).
std::optional<std::string> fit_parts(ScriptDriver& run) {
    const std::vector<Ref<Node>> slots = GlobalValues::CompListForRepir111;
    if (slots.empty()) return std::string("fit-parts: the repair list is empty; there is nothing to fit");
    for (const Ref<Node>& entry : slots) {
        Node* slot = entry.get();
        if (!slot) return std::string("fit-parts: a part of the repair list no longer exists");
        // Found afresh for each part: nothing is held across the frames a drag runs.
        const auto managers = run.world().find_behaviours<GameManager>(true);
        if (managers.size() != 1)
            return std::string("fit-parts: the bench needs the one GameManager of the game scene");
        if (auto problem = fit_part(run, *managers.front(), *slot)) return "fit-parts: " + *problem;
    }
    return std::nullopt;
}

ScriptGlobal flag(bool& value) {
    return {ScriptGlobal::Flag, [&value] { return double(value); }, nullptr};
}

// The mixer's level of a group in decibels, as the settings last set it.
ScriptGlobal mixer_level(MixerGroup group) {
    return {ScriptGlobal::Number,
            [group] {
                const SoundManager* sound = SoundManager::instance;
                return sound && sound->audioMixer ? double(sound->audioMixer->db(group)) : 0.0;
            },
            nullptr};
}

ScriptGlobal list(std::vector<Ref<Node>>& nodes) {
    return {ScriptGlobal::ListSize, [&nodes] { return double(nodes.size()); }, [&nodes] { return nodes; }};
}

// The settings object outlives both scenes, so it finds the world's display and options.
World* settings_world() { return SoundManager::instance ? &SoundManager::instance->world() : nullptr; }

ScriptGlobal display_value(double (*read)(const Display&), ScriptGlobal::Kind kind = ScriptGlobal::Number) {
    return {kind,
            [read] {
                World* w = settings_world();
                return w ? read(w->service<Display>()) : 0.0;
            },
            nullptr};
}

ScriptGlobal option_value(double (*read)(const AccessibilitySettings&), ScriptGlobal::Kind kind) {
    return {kind,
            [read] {
                World* w = settings_world();
                return w ? read(w->service<Accessibility>().settings()) : 0.0;
            },
            nullptr};
}

// Screen pixels per canvas unit of the settings panel's canvas, as drawn now.
double settings_canvas_scale() {
    SoundManager* sound = SoundManager::instance;
    const Canvas* canvas = sound ? sound->canvas.get() : nullptr;
    return canvas ? double(canvas->scale_factor()) : 0.0;
}

}  // namespace

std::vector<NamedGlobal> script_globals() {
    return {
        {"joyStick", flag(GlobalValues::joyStick)},
        {"isGamePlay", flag(GlobalValues::isGamePlay)},
        {"useRay", flag(GlobalValues::useRay)},
        {"AllowSpeedUpdate", flag(GlobalValues::AllowSpeedUpdate)},
        {"isProfileClose", flag(GlobalValues::isProfileClose)},
        {"CompListForRepir111", list(GlobalValues::CompListForRepir111)},
        {"DamageItems222", list(GlobalValues::DamageItems222)},
        {"PcPick", {ScriptGlobal::Number, [] { return double(GlobalValues::PcPick); }, nullptr}},
        {"Dollar", {ScriptGlobal::Number, [] { return double(GlobalValues::Dollar()); }, nullptr}},
        {"MusicDb", mixer_level(MixerGroup::Music)},
        {"SoundDb", mixer_level(MixerGroup::Sound)},
        // What the game asked of the window (0 windowed, 1 fullscreen, 2 borderless) and how
        // many requests the window (or its headless stand-in) has been given.
        {"DisplayMode", display_value([](const Display& d) { return double(d.settings().mode); })},
        {"DisplayRequests", display_value([](const Display& d) { return double(d.stand_in().requests().size()); })},
        {"VSync", display_value([](const Display& d) { return double(d.settings().vsync); }, ScriptGlobal::Flag)},
        {"FrameCap", display_value([](const Display& d) { return double(d.settings().frame_cap); })},
        {"WindowWidth", display_value([](const Display& d) { return double(d.settings().size.width); })},
        {"InterfaceScale",
         option_value([](const AccessibilitySettings& s) { return double(s.interface_scale); }, ScriptGlobal::Number)},
        {"ReducedMotion",
         option_value([](const AccessibilitySettings& s) { return double(s.reduced_motion); }, ScriptGlobal::Flag)},
        {"SettingsCanvasScale", {ScriptGlobal::Number, settings_canvas_scale, nullptr}},
    };
}

std::vector<NamedHelper> script_helpers() { return {{"fit-parts", {fit_parts}}}; }

}  // namespace vb::game
