/*
 * Works out how many screen pixels one canvas unit takes, and from that the canvas's size in its
 * own units. fit_factor compares the screen with the reference resolution, and scale_factor puts
 * the player's interface scale on top. Creating and destroying a canvas signs it in and out of the
 * EventSystem.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/accessibility.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_rect.h"

namespace vb {

float Canvas::scale_factor(Vec2 screen) const {
    const float base = fit_factor(screen);
    const Accessibility* options = attached() && interface_scaled_ ? world().find_service<Accessibility>() : nullptr;
    const float scale = options ? options->interface_scale() : 1.0f;
    if (scale == 1.0f) return base;
    const float wanted = base * scale;
    if (scale > 1.0f) {
        const std::uint64_t frame = world().time().frame;
        // The limit is kept while frame, screen and wanted factor all stay the same, so repeated
        // calls in a frame reuse it.
        if (frame != limit_frame_ || screen != limit_screen_ || wanted != limit_wanted_) {
            limit_ = ui_fit_limit(node(), screen, base, wanted);
            limit_frame_ = frame;
            limit_screen_ = screen;
            limit_wanted_ = wanted;
        }
    }
    return scaled_canvas_factor(base, scale, limit_);
}

float Canvas::fit_factor(Vec2 screen) const {
    const float by_width = screen.x / std::max(reference_.x, 1.0f);
    const float by_height = screen.y / std::max(reference_.y, 1.0f);
    // A screen without area gives 1, which keeps zero out of log2 below and out of the division in
    // size().
    if (by_width <= 0.0f || by_height <= 0.0f) return 1.0f;
    if (fit_) return std::min(by_width, by_height);
    const float m = std::clamp(match_, 0.0f, 1.0f);
    // Logs weigh doubling and halving equally: factors 2 and 0.5 at m = 0.5 give 1, where a plain
    // average gives 1.25.
    return std::exp2(std::log2(by_width) * (1.0f - m) + std::log2(by_height) * m);
}

float Canvas::scale_factor() const { return scale_factor(screen_size()); }

Vec2 Canvas::screen_size() const { return node().world().input().screen_size(); }

Vec2 Canvas::size() const { return screen_size() / scale_factor(); }

Canvas* Canvas::of(const Node& node) { return node.get_in_parents<Canvas>(); }

// A canvas is useless without someone to route pointers to it.
void Canvas::on_created() { world().service<EventSystem>().add_canvas(*this); }

void Canvas::on_destroyed() {
    if (auto* events = world().find_service<EventSystem>()) events->remove_canvas(*this);
}

}  // namespace vb
