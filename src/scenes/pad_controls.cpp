#include "scenes/pad_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/picture.h"
#include "engine/core/picture_canvas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_rect.h"
#include "scenes/pause_menu.h"
#include "ui/SoundManager.h"

namespace vb::game {
namespace {

constexpr const char* kCursorPicture = "PadCursor";
constexpr float kCursorSize = 30.0f;        // canvas units
constexpr int kCursorSortingOrder = 32000;  // above every canvas of the game

// An arrow with its tip at the top-left corner: white with a dark rim, readable on any screen.
// The rim is the outline grown by about two pixels.
void paint_cursor(PictureCanvas& c) {
    const float w = float(c.width()), h = float(c.height());
    const Vec4 rim(20.0f / 255.0f, 24.0f / 255.0f, 32.0f / 255.0f, 1.0f), face(1.0f);
    // The head: the tip, down the diagonal to the slanted base, and back up the left edge.
    const float tip_out = 0.78f * h / 1.35f, tip_in = (0.78f * h - 4.7f) / 1.35f;
    c.fill_convex({{0.0f, 0.0f}, {tip_out, tip_out}, {0.0f, 0.78f * h}}, rim);
    c.fill_convex({{0.28f * w, 0.55f * h}, {0.48f * w, 0.55f * h}, {0.48f * w, 0.98f * h}, {0.28f * w, 0.98f * h}},
                  rim);
    c.fill_convex({{2.0f, 4.2f}, {tip_in, tip_in + 2.2f}, {2.0f, 0.78f * h - 3.2f}}, face);
    c.fill_convex({{0.28f * w + 2.0f, 0.55f * h},
                   {0.48f * w - 2.0f, 0.55f * h},
                   {0.48f * w - 2.0f, 0.98f * h - 2.0f},
                   {0.28f * w + 2.0f, 0.98f * h - 2.0f}},
                  face);
}

bool inside(const Node* node, const Node* root) {
    for (; node; node = node->parent())
        if (node == root) return true;
    return false;
}

}  // namespace

PadControls& PadControls::install(World& world) {
    if (auto* pad = world.find_service<PadControls>()) return *pad;
    return world.add_service<PadControls>();
}

void PadControls::set_settings(SoundManager& settings) { settings_ = &settings; }

void PadControls::set_walking_controls(Joystick& stick) { stick_ = &stick; }

void PadControls::use_settings(World& world, SoundManager& settings) {
    if (auto* pad = world.find_service<PadControls>()) pad->set_settings(settings);
}

void PadControls::use_walking_controls(World& world, Joystick& stick) {
    if (auto* pad = world.find_service<PadControls>()) pad->set_walking_controls(stick);
}

// The shop floor: the walking controls are shown and nothing lies over the centre dot but
// them (the look area behind it). A window opened over the floor (the shop from the dollar bar)
// is a screen to point at.
bool PadControls::walking_controls_in_charge(World& world, Vec2 centre) const {
    const Joystick* stick = stick_.get();
    if (!stick || !stick->node().active_in_hierarchy()) return false;
    const auto* events = world.find_service<EventSystem>();
    const Node* hit = events ? events->hit_test(world, centre) : nullptr;
    const Node* controls = stick->node().parent() ? stick->node().parent() : &stick->node();
    return !hit || inside(hit, controls);
}

void PadControls::on_input_frame(World& world, InputFrame& frame) {
    const PadState pad = frame.pad;
    const bool mouse_acted = frame.pointer_position != device_pointer_ || frame.pointer_down != device_down_;
    device_pointer_ = frame.pointer_position;
    device_down_ = frame.pointer_down;
    if (!pad.connected) {
        reset();
        previous_ = pad;
        return;
    }
    const float dt = world.time().real_delta;
    if (cursor_.x < 0.0f) cursor_ = frame.screen_size * 0.5f;
    // The mouse took over: the cursor goes to where the mouse is, ready for the pad to move on.
    if (mouse_acted && owns_pointer_ && !Input::pad_went_down(frame, previous_, PadButton::South)) {
        owns_pointer_ = false;
        cursor_ = frame.pointer_position;
    }
    walking_ = walking_controls_in_charge(world, frame.screen_size * 0.5f);
    if (walking_) {
        walk_and_look(frame, pad, dt);
        hide_cursor();
    } else {
        move_cursor(frame, pad, dt);
        if (owns_pointer_) {
            frame.pointer_position = cursor_;
            frame.pointer_down = pad.held(PadButton::South);
            frame.pointer_went_down = Input::pad_went_down(frame, previous_, PadButton::South);
            frame.pointer_went_up = Input::pad_went_up(frame, previous_, PadButton::South);
            show_cursor(world, frame);
        } else {
            hide_cursor();
        }
    }
    zoom(frame, pad, dt);
    if (Input::pad_went_down(frame, previous_, PadButton::Start)) {
        // Start is Escape: it backs out of what is open or pauses; where nothing backs out
        // (the title) it opens the settings.
        auto* pause = world.find_service<PauseControls>();
        if (!pause || !pause->back(world)) open_settings();
    }
    previous_ = pad;
}

void PadControls::walk_and_look(InputFrame& frame, const PadState& pad, float dt) {
    frame.walk = apply_dead_zone(pad.left, kDeadZone);
    const Vec2 look = apply_dead_zone(pad.right, kDeadZone);
    frame.look = look * (kLookPixelsPerSecond * dt);
    owns_pointer_ = false;

    // South acts on what the centre dot is on, as the interact key does.
    if (Input::pad_went_down(frame, previous_, PadButton::South))
        frame.actions_went_down[std::size_t(Action::Interact)] = true;
}

void PadControls::move_cursor(InputFrame& frame, const PadState& pad, float dt) {
    Vec2 push = apply_dead_zone(pad.left, kDeadZone);
    // The d-pad nudges at a third of the stick's pace, for the small targets.
    const float nudge = 0.35f;
    if (pad.held(PadButton::DpadLeft)) push.x -= nudge;
    if (pad.held(PadButton::DpadRight)) push.x += nudge;
    if (pad.held(PadButton::DpadUp)) push.y += nudge;
    if (pad.held(PadButton::DpadDown)) push.y -= nudge;
    const bool acting = push != Vec2(0.0f) || Input::pad_went_down(frame, previous_, PadButton::South);
    if (acting && !owns_pointer_) owns_pointer_ = true;
    // Squared response: a light push creeps, a full one crosses the screen in about a second.
    const float length = std::min(1.0f, glm::length(push));
    if (length > 0.0f) {
        const float pixels = kCursorScreensPerSecond * frame.screen_size.y * dt * length;
        cursor_ += Vec2(push.x, -push.y) * pixels;
    }
    cursor_ = glm::clamp(cursor_, Vec2(0.0f), frame.screen_size - Vec2(1.0f));

    const float scroll = apply_dead_zone(pad.right, kDeadZone).y;
    frame.wheel += scroll * kScrollNotchesPerSecond * dt;
}

void PadControls::zoom(InputFrame& frame, const PadState& pad, float dt) const {
    // Over the settings the shoulders step through its tabs instead.
    if (const SoundManager* settings = settings_.get(); settings && settings->i == 1) return;
    // In is the wheel turned up, like spreading two fingers.
    float in = 0.0f;
    if (pad.held(PadButton::RightShoulder)) in += 1.0f;
    if (pad.held(PadButton::LeftShoulder)) in -= 1.0f;
    in += pad.right_trigger - pad.left_trigger;
    frame.wheel += std::clamp(in, -1.0f, 1.0f) * kZoomNotchesPerSecond * dt;
}

void PadControls::open_settings() const {
    if (SoundManager* settings = settings_.get()) settings->settingPnlStatus();
}

void PadControls::show_cursor(World& world, const InputFrame& frame) {
    Node* node = cursor_node_.get();
    if (!node) {
        if (!world.pictures().find(kCursorPicture))
            world.pictures().add(drawn_picture(kCursorPicture, 32, 32, paint_cursor));
        node = &world.create_node("PadCursor");
        world.keep_alive(*node);
        node->add<UiRect>();
        node->add<Canvas>().set_sorting_order(kCursorSortingOrder);
        Node& arrow = world.create_node("Arrow", node);
        auto& rect = arrow.add<UiRect>();
        rect.set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.set_pivot({0.0f, 1.0f});
        rect.set_size_delta({kCursorSize, kCursorSize});
        auto& image = arrow.add<Image>();
        image.set_picture(world.pictures().find(kCursorPicture));
        image.set_raycast_target(false);
        cursor_node_ = node;
    }
    node->set_active(true);
    Node* arrow = node->child(0);
    auto* canvas = node->get<Canvas>();
    if (!arrow || !canvas) return;
    const float scale = canvas->scale_factor(frame.screen_size);
    const Vec2 from_centre = cursor_ - frame.screen_size * 0.5f;
    if (auto* rect = arrow->get<UiRect>()) rect->set_anchored_position(Vec2(from_centre.x, -from_centre.y) / scale);
}

void PadControls::hide_cursor() {
    if (Node* node = cursor_node_.get()) node->set_active(false);
}

void PadControls::reset() {
    hide_cursor();
    owns_pointer_ = false;
    walking_ = false;
}

}  // namespace vb::game
