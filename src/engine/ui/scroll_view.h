#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/listeners.h"
#include "engine/ui/ui_control.h"

namespace vb {

class Scrollbar;
class UiRect;

// Moves its content rectangle inside the viewport (the content's parent rectangle) and clips
// drawing and pointers to its own rectangle. The normalised position runs 0..1 on each axis:
// x 0 shows the content's left edge, y 0 its bottom edge, y 1 its top. Scrollbars set it, and
// dragging the content moves it and the scrollbars.
class ScrollView : public UiControl {
public:
    UiRect* content() const { return content_.get(); }
    void set_content(UiRect* content);
    void set_vertical_scrollbar(Scrollbar* bar);
    void set_horizontal_scrollbar(Scrollbar* bar);
    bool horizontal() const { return horizontal_; }
    void set_horizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void set_vertical(bool on) { vertical_ = on; }
    bool clips() const { return clips_; }
    void set_clips(bool on) { clips_ = on; }

    Vec2 normalized_position() const { return position_; }
    void set_normalized_position(Vec2 p);
    void set_vertical_position(float y) { set_normalized_position({position_.x, y}); }
    void set_horizontal_position(float x) { set_normalized_position({x, position_.y}); }
    Listeners<Vec2>& on_value_changed() { return on_value_changed_; }
    // Moves the content by canvas units (y up: positive shows what lies below); the event system
    // turns mouse-wheel notches over the view into this.
    void scroll_by(Vec2 units);
    float wheel_step() const { return wheel_step_; }
    void set_wheel_step(float units) { wheel_step_ = units; }

    // Places the content for the current position; runs after every frame's updates too, so
    // content that grows stays in place.
    void apply();

protected:
    void on_after_frame() override { apply(); }
    void on_press(const PointerEvent& e) override { last_drag_ = e.screen_position; }
    void on_drag(const PointerEvent& e) override;

private:
    void sync_scrollbars();

    Ref<UiRect> content_;
    Ref<Scrollbar> vertical_bar_;
    Ref<Scrollbar> horizontal_bar_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool clips_ = true;
    bool syncing_ = false;
    Vec2 position_{0.0f, 1.0f};
    Vec2 last_drag_{0.0f};
    float wheel_step_ = 40.0f;
    Listeners<Vec2> on_value_changed_;
};

}  // namespace vb
