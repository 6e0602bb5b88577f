/*
 * Reads game presses from the pointer or the space bar and places nodes by their position in the
 * parent. Pointer presses on a UI control are filtered out, while the space bar skips that test.
 */
#include "minigames/minigame_input.h"

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_control.h"
#include "engine/ui/ui_rect.h"

namespace minigames {
namespace {

bool on_a_control(const vb::World& world) {
    const vb::EventSystem* events = world.find_service<vb::EventSystem>();
    if (!events) return false;
    const vb::UiControl* control = events->selected_control();
    // Being selected is not enough: a control that merely stays selected after an earlier press
    // must not block the game.
    return control && events->is_pressed(control->node());
}

}  // namespace

bool game_pressed(const vb::World& world) {
    const vb::Input& in = world.input();
    return (in.pointer_pressed() && !on_a_control(world)) || in.key_pressed(vb::Key::Space);
}

bool game_held(const vb::World& world) {
    const vb::Input& in = world.input();
    return (in.pointer_held() && !on_a_control(world)) || in.key_held(vb::Key::Space);
}

vb::Vec3 place_in_parent(const vb::Node& node) { return node.rest_offset() + node.local_position(); }

void set_place_in_parent(vb::Node& node, const vb::Vec3& place) {
    vb::UiRect* rect = node.get<vb::UiRect>();
    if (!rect) {
        node.set_local_position(place);
        return;
    }
    const vb::Vec3 rest = node.rest_offset();
    // The difference goes into the anchored position and the node's own x and y offset is cleared,
    // so it is not counted twice. With a rest x of 100 and a wanted 130, the anchor moves by 30.
    rect->set_anchored_position(rect->anchored_position() + vb::Vec2(place) - vb::Vec2(rest));
    node.set_local_position({0.0f, 0.0f, place.z});
}

}  // namespace minigames
