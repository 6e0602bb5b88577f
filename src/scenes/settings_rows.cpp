/*
 * Builds settings rows out of the ui_kit pieces: a captioned row first, then a switch, slider,
 * choice list or name field anchored to its right end. The builders create the nodes and the
 * component that drives them, but attach no listeners; that is left to the caller. A slider's
 * number is kept up by SliderValue, which polls the slider instead of listening to it.
 */
#include "scenes/settings_rows.h"

#include <cstdio>

#include "engine/core/node.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "scenes/ui_kit.h"
#include "ui/profile_name.h"

namespace vb::game::settings_rows {
namespace {

using namespace ui_kit;
using namespace style;

class SliderValue : public Behaviour {
public:
    Ref<Slider> slider;
    Ref<TextLabel> shown;
    int decimals = 1;

protected:
    // Polling also catches values set without a notification, and comparing with last_ spares the
    // label a rewrite while the slider rests. Either Ref may come up empty, and then the frame is
    // skipped.
    void on_after_frame() override {
        const Slider* s = slider.get();
        TextLabel* l = shown.get();
        if (!s || !l || s->value() == last_) return;
        last_ = s->value();
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", decimals, double(last_));
        l->set_text(text);
    }

private:
    // Far from what a slider is expected to hold, so the first frame counts as a change and writes
    // the text even for a slider that starts at 0.
    float last_ = -1e30f;
};

}  // namespace

// kSettingsRow is 56 tall, the same as kRowStep, so rows one step apart touch without overlapping.
Node& row(World& world, Node& page, std::string name, float y, LabelText caption) {
    return list_row(world, page, std::move(name), y, std::move(caption), kInk, kSettingsRow);
}

void add_switch(World& world, Node& r, const char* op, Ref<Node>& on_field, Ref<Node>& off_field, const char* on_name,
                const char* off_name) {
    Node& b = element(world, r, op, kRight, {-40.0f, 0.0f}, {150.0f, 48.0f});
    // Fully clear, yet needed to catch the pointer, since both pills and their labels let it
    // through.
    b.add<Image>(Vec4(1.0f, 1.0f, 1.0f, 0.0f));
    b.add<Button>();
    Node& on = stretched(world, b, on_name);
    panel(world, on, kGo, kPanelRadius).set_raycast_target(false);
    text_child(world, on, "Label", TextId{"settings.on"}, kHintSize, Vec4(1.0f));
    Node& off = stretched(world, b, off_name);
    panel(world, off, kOff, kPanelRadius).set_raycast_target(false);
    text_child(world, off, "Label", TextId{"settings.off"}, kHintSize, Vec4(1.0f));
    // Both pills fill the same rectangle, so only one may be active; the switch starts out as on.
    off.set_active(false);
    on_field = &on;
    off_field = &off;
}

Slider& add_slider(World& world, Node& r, const char* name, float min, float max, float value, int decimals,
                   float width, float right) {
    Node& s = element(world, r, name, kRight, {right, 0.0f}, {width, 26.0f});
    panel(world, s, kSliderTrack, 13);
    Node& fill = s.add_child("Fill");
    fill.add<UiRect>();
    panel(world, fill, kAccent, 13).set_raycast_target(false);
    Node& handle = s.add_child("Handle");
    handle.add<UiRect>().set_size_delta({34.0f, 14.0f});
    panel(world, handle, kInk, 17).set_raycast_target(false);
    auto& slider = s.add<Slider>();
    slider.set_range(min, max);
    slider.set_fill(fill.get<UiRect>());
    slider.set_handle(handle.get<UiRect>());
    slider.set_value_without_notify(value);
    // The number ends 14 left of the track: with the default width and right, -40 - 230 - 14 is
    // -284 from the row's right edge.
    Node& value_node =
        element(world, r, std::string(name) + "Value", kRight, {right - width - 14.0f, 0.0f}, {70.0f, 50.0f});
    TextLabel& value_label = label(value_node, "", kBodySize, kInk, TextAlign::Right);
    value_label.set_style(kTextBold);
    auto& follow = value_node.add<SliderValue>();
    follow.slider = &slider;
    follow.shown = &value_label;
    follow.decimals = decimals;
    return slider;
}

ChoiceList& add_choice(World& world, Node& r, const char* name, float x, float width,
                       std::initializer_list<const char*> options) {
    Node& c = element(world, r, name, kRight, {x, 0.0f}, {width, 48.0f});
    panel(world, c, Vec4(1.0f), 12);
    auto& choice = c.add<ChoiceList>();
    choice.set_caption(&label(stretched(world, c, "Caption", 8.0f), "", 24.0f, kInk));
    for (const char* o : options) choice.add_option(o);
    return choice;
}

TextField& add_name_field(World& world, Node& r, const char* name) {
    Node& f = element(world, r, name, kRight, {-40.0f, 0.0f}, {340.0f, 48.0f});
    panel(world, f, Vec4(1.0f), 12);
    Node& placeholder = stretched(world, f, "Placeholder", 10.0f);
    label(placeholder, TextId{"settings.name_placeholder"}, 24.0f, kPlaceholder, TextAlign::Left)
        .set_style(kTextItalic);
    // Uses the placeholder's inset, size and alignment, so typed text starts where the hint stood.
    Node& text = stretched(world, f, "Text", 10.0f);
    TextLabel& shown = label(text, "", 24.0f, kInk, TextAlign::Left);
    shown.set_wrapping(false);
    auto& field = f.add<TextField>();
    field.set_label(&shown);
    field.set_placeholder(&placeholder);
    field.set_max_length(kMaxProfileName);
    return field;
}

}  // namespace vb::game::settings_rows
