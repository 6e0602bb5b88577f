#pragma once
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace vb {

// The root of a screen-space UI tree. Canvas units are reference pixels. By default the reference
// resolution (1280x720) is fitted into the screen: it matches the height on a wider screen (which
// shows more canvas width) and the width on a narrower one (more height), so nothing of the
// reference area is ever cut off. set_match() instead blends in log space between always
// matching the width (0) and always matching the height (1).
// Canvases with a higher sorting order draw on top and are hit first.
class Canvas : public Behaviour {
public:
    int sorting_order() const { return sorting_order_; }
    void set_sorting_order(int order) { sorting_order_ = order; }
    Vec2 reference_resolution() const { return reference_; }
    void set_reference_resolution(Vec2 r) { reference_ = r; }
    float match() const { return match_; }
    void set_match(float width_to_height) {
        match_ = width_to_height;
        fit_ = false;
    }
    bool fits() const { return fit_; }
    void set_fit() { fit_ = true; }
    // Whether the player's interface scale applies (it does unless told otherwise).
    bool interface_scaled() const { return interface_scaled_; }
    void set_interface_scaled(bool scaled) { interface_scaled_ = scaled; }

    // Screen pixels per canvas unit at this screen size, the player's interface scale included:
    // larger only as far as everything on the canvas still fits the screen.
    float scale_factor(Vec2 screen_pixels) const;
    // The same before the interface scale.
    float fit_factor(Vec2 screen_pixels) const;
    float scale_factor() const;
    // The canvas's size in canvas units.
    Vec2 size() const;
    Vec2 screen_size() const;

    // The canvas a node belongs to (the nearest one above it, itself included).
    static Canvas* of(const Node& node);

protected:
    void on_created() override;
    void on_destroyed() override;

private:
    int sorting_order_ = 0;
    Vec2 reference_{1280.0f, 720.0f};
    float match_ = 1.0f;
    bool fit_ = true;
    bool interface_scaled_ = true;
    // The limit of the larger interface, worked out once a frame.
    mutable std::uint64_t limit_frame_ = ~std::uint64_t(0);
    mutable Vec2 limit_screen_{0.0f};
    mutable float limit_wanted_ = 0.0f;
    mutable float limit_ = 0.0f;
};

}  // namespace vb
