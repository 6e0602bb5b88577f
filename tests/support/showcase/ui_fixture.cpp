/*
 * Builds a sheet of UI controls whose handlers write what was just done to them into one shared
 * status label, so a script can act on a control and read the result as text. Small helpers place
 * nodes and add labels; build_ui_fixture then goes control by control, making the visible parts
 * first, handing them to the control and setting starting values before a handler is attached. The
 * scroll view, scrollbar and joystick report nothing. A second canvas, sorted above the first,
 * carries a dimming overlay that starts switched off.
 */
#include "support/showcase/ui_fixture.h"

#include <string>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/culture.h"
#include "engine/ui/cutout_filter.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_area.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"

namespace vb {

namespace {

const Vec4 kPanel{0.16f, 0.2f, 0.27f, 1.0f};
const Vec4 kControl{0.85f, 0.88f, 0.93f, 1.0f};
const Vec4 kAccent{0.2f, 0.6f, 0.95f, 1.0f};
const Vec4 kInk{0.1f, 0.1f, 0.12f, 1.0f};
const Vec4 kPaper{1.0f, 1.0f, 1.0f, 1.0f};

// A node placed from the canvas's top-left corner: x right, y down, in canvas units.
Node& box(Node& parent, const std::string& name, Vec2 top_left, Vec2 size) {
    Node& n = parent.add_child(name);
    // The anchor is the parent's top-left corner and y grows upwards from it, so the sign is
    // flipped: {40, 650} becomes the offset (40, -650).
    n.add<UiRect>().place({0.0f, 1.0f}, {top_left.x, -top_left.y}, size);
    return n;
}

Node& centred(Node& parent, const std::string& name, Vec2 size) {
    Node& n = parent.add_child(name);
    n.add<UiRect>().place(Vec2(0.5f), Vec2(0.0f), size);
    return n;
}

// The label goes on the node itself, which must already have its rect. It ignores raycasts so that
// a press on the words reaches the control behind them.
TextLabel& text_on(Node& n, const std::string& text, float size, Vec4 color) {
    TextLabel& l = n.add<TextLabel>(text, size);
    l.set_color(color);
    l.set_raycast_target(false);
    return l;
}

// Unlike text_on, this makes a child node stretched over its parent, so the text follows the
// control's size and can sit on top of an Image the parent already has.
TextLabel& label(Node& parent, const std::string& name, const std::string& text, float size, Vec4 color) {
    Node& n = parent.add_child(name);
    n.add<UiRect>().stretch(4.0f);
    return text_on(n, text, size, color);
}

}  // namespace

void build_ui_fixture(World& world) {
    World::BuildScope build(world);
    Node& root = world.create_node("FixtureCanvas");
    root.add<Canvas>().set_sorting_order(0);
    // The background spans the canvas, so it is kept out of raycasts and cannot take presses meant
    // for the controls.
    root.add<Image>(kPanel).set_raycast_target(false);

    // Made before the controls because their handlers capture it. It reads "Ready" until the first
    // report, which lets a script tell an untouched fixture from a used one.
    TextLabel& status = text_on(box(root, "FixtureStatus", {40, 650}, {1200, 50}), "Ready", 22, kPaper);
    status.set_alignment(TextAlign::Left);
    TextLabel* status_ptr = &status;
    // Every report is guarded by the status label: it runs only while the label exists.
    auto report = [status_ptr](const std::string& what) { status_ptr->set_text(what); };

    Node& button = box(root, "FixtureButton", {40, 40}, {200, 60});
    button.add<Image>(kControl);
    label(button, "Label", "Press", 24, kInk);
    // The count lives inside the handler, hence the mutable lambda, and is raised before it is
    // printed: the first click reads "Button clicked 1 times".
    button.add<Button>().on_click().add(
        status, [report, clicks = 0]() mutable { report("Button clicked " + std::to_string(++clicks) + " times"); });

    Node& toggle = box(root, "FixtureToggle", {40, 120}, {60, 60});
    toggle.add<Image>(kControl);
    Node& check = centred(toggle, "Checkmark", {36, 36});
    check.add<Image>(kAccent).set_raycast_target(false);
    Toggle& t = toggle.add<Toggle>();
    t.set_checkmark(&check);
    // Set without notifying, and before the handler is attached, so building the fixture leaves
    // the status at "Ready".
    t.set_is_on_without_notify(false);
    t.on_value_changed().add(status, [report](bool on) { report(on ? "Toggle on" : "Toggle off"); });

    Node& choice = box(root, "FixtureChoiceList", {40, 200}, {240, 50});
    choice.add<Image>(kControl);
    ChoiceList& c = choice.add<ChoiceList>();
    c.set_caption(&label(choice, "Caption", "", 22, kInk));
    c.set_options({"Red", "Green", "Blue"});
    ChoiceList* c_ptr = &c;
    c.on_value_changed().add(
        c, [report, c_ptr](int i) { report("Chose " + std::to_string(i) + " " + c_ptr->selected_text()); });

    Node& field = box(root, "FixtureTextField", {40, 280}, {300, 50});
    field.add<Image>(kPaper);
    TextLabel& placeholder = label(field, "Placeholder", "Enter name...", 22, Vec4(0.5f, 0.5f, 0.5f, 1.0f));
    placeholder.set_style(kTextItalic);
    TextField& f = field.add<TextField>();
    // The typed text is handed over as a label, the placeholder as a whole node. Both are
    // stretched over the same field.
    f.set_label(&label(field, "Text", "", 22, kInk));
    f.set_placeholder(&placeholder.node());
    f.set_max_length(12);
    // Reports when editing ends, not at each key, so the status holds the finished text.
    f.on_end_edit().add(status, [report](const std::string& s) { report("Entered '" + s + "'"); });

    Node& slider = box(root, "FixtureSlider", {40, 360}, {300, 30});
    slider.add<Image>(kControl);
    Node& fill = slider.add_child("Fill");
    fill.add<UiRect>();
    fill.add<Image>(kAccent).set_raycast_target(false);
    Node& handle = slider.add_child("Handle");
    // The handle gets its width of 20 here; the fill's rect is left as created, and both are
    // handed to the slider below.
    handle.add<UiRect>().set_size_delta({20, 0});
    handle.add<Image>(kPaper);
    Slider& s = slider.add<Slider>();
    // Range and whole-number mode come before the value, so 5 is set against 0 to 10 and lands in
    // the middle.
    s.set_range(0, 10);
    s.set_whole_numbers(true);
    s.set_fill(fill.get<UiRect>());
    s.set_handle(handle.get<UiRect>());
    s.set_value_without_notify(5);
    // The cast keeps the report short: to_string on the float itself would give "5.000000" instead
    // of "5". Nothing is lost, as the slider is set to whole numbers.
    s.on_value_changed().add(status, [report](float v) { report("Slider " + std::to_string(static_cast<int>(v))); });

    Node& fill_image = box(root, "FixtureFillImage", {40, 420}, {120, 120});
    Image& fi = fill_image.add<Image>(kAccent);
    fi.set_fill_method(FillMethod::Radial);
    fi.set_fill_amount(0.5f);

    Node& view = box(root, "FixtureScrollView", {420, 40}, {300, 240});
    view.add<Image>(kControl);
    Node& content = view.add_child("Content");
    UiRect& content_rect = content.add<UiRect>();
    // Anchored along the view's top edge with the pivot on top, the content is as wide as the view
    // and extends downwards. Its height of 500 is ten rows of 50, more than the view's 240, so
    // there is something to scroll. Change the row count or pitch and this height together.
    content_rect.set_anchors({0, 1}, {1, 1});
    content_rect.set_pivot({0.5f, 1.0f});
    content_rect.set_size_delta({0, 500});
    for (int i = 0; i < 10; ++i) {
        Node& row = content.add_child("Row " + std::to_string(i));
        UiRect& r = row.add<UiRect>();
        r.set_anchors({0, 1}, {1, 1});
        r.set_pivot({0.5f, 1.0f});
        // Row i starts 50 * i below the content's top: row 9 starts at 450 and, being 46 high,
        // ends at 496, inside the 500. The 4 units left over are the gap between rows, and the
        // width is 8 less than the content's.
        r.set_anchored_position({0.0f, -50.0f * static_cast<float>(i)});
        r.set_size_delta({-8, 46});
        row.add<Image>(i % 2 ? kPaper : Vec4(0.93f, 0.95f, 1.0f, 1.0f));
        label(row, "Label", "Row " + std::to_string(i), 20, kInk).set_alignment(TextAlign::Left);
    }
    ScrollView& sv = view.add<ScrollView>();
    sv.set_horizontal(false);
    sv.set_content(&content_rect);

    Node& bar = box(root, "FixtureScrollbar", {730, 40}, {24, 240});
    bar.add<Image>(kControl);
    Node& bar_handle = bar.add_child("Handle");
    bar_handle.add<UiRect>();
    bar_handle.add<Image>(kAccent);
    Scrollbar& sb = bar.add<Scrollbar>();
    sb.set_handle(bar_handle.get<UiRect>());
    // The handle's share of the bar is the visible share of the content, 240 / 500 = 0.48. It
    // repeats the view's and content's heights, so it must change with them.
    sb.set_size(240.0f / 500.0f);
    sb.set_value_without_notify(1.0f);
    // Linked last because the view is built before its bar.
    sv.set_vertical_scrollbar(&sb);

    Node& area = box(root, "FixturePointerArea", {420, 320}, {300, 150});
    area.add<Image>(Vec4(1.0f, 1.0f, 1.0f, 0.15f));
    label(area, "Label", "Pointer area", 20, kPaper);
    PointerArea& pa = area.add<PointerArea>();
    pa.on_down().add(status,
                     [report](const PointerEvent& e) { report("Pointer " + std::to_string(e.pointer_id) + " down"); });
    pa.on_up().add(status,
                   [report](const PointerEvent& e) { report("Pointer " + std::to_string(e.pointer_id) + " up"); });

    Node& stick = box(root, "FixtureJoystick", {800, 40}, {200, 200});
    stick.add<Image>(Vec4(1.0f, 1.0f, 1.0f, 0.3f));
    // The knob ignores raycasts so that a press on it lands on the stick's own image. At 80 inside
    // 200 it has 60 units free on each side when centred.
    Node& knob = centred(stick, "Handle", {80, 80});
    knob.add<Image>(kPaper).set_raycast_target(false);
    Joystick& j = stick.add<Joystick>();
    j.set_handle(knob.get<UiRect>());
    j.set_dead_zone(0.25f);

    Node& rich = box(root, "FixtureRichLabel", {800, 280}, {440, 120});
    // Covers nested sizes and both kinds of line break: the explicit one after the first sentence,
    // and the wrap forced by the box's width of 440.
    text_on(rich,
            "<b>Bold</b>, <i>italic</i>, <color=#FF9900>orange</color> and <size=36>big</size>\n"
            "a second line that is long enough to wrap inside its box",
            24, kPaper)
        .set_alignment(TextAlign::TopLeft);
    text_on(box(root, "FixtureCounterLabel", {800, 420}, {200, 50}), format_grouped(1234567) + " $", 24, kPaper);
    text_on(box(root, "FixtureRevealLabel", {800, 480}, {440, 50}), "Typed <color=yellow>text</color>", 24, kPaper);

    Node& overlay_canvas = world.create_node("FixtureOverlayCanvas");
    overlay_canvas.add<Canvas>().set_sorting_order(10);
    Node& overlay = overlay_canvas.add_child("FixtureCutout");
    overlay.add<UiRect>().stretch();
    overlay.add<Image>(Vec4(0.0f, 0.0f, 0.0f, 0.6f));
    // Same position and size as FixtureButton. The overlay is stretched over its canvas, so both
    // boxes are measured from the same corner; move the button and this must move too.
    Node& hole = box(overlay, "FixtureCutoutHole", {40, 40}, {200, 60});
    overlay.add<CutoutFilter>().set_target(&hole);
    // Hidden once it is fully wired, so the dimming layer stays out of the way of the controls
    // until a script switches it on.
    overlay.set_active(false);
}

}  // namespace vb
