/*
 * Checks which element a pointer hits and where its press, drag and release then go. Most scenes
 * come from a small struct with two overlapping canvases and click counters; the others are built
 * by hand in a new world. Each test scripts mouse or touch input, steps the world, and reads
 * counters, logged events, the selected control or the name of the element hit. A hit is decided
 * by canvas order first and by draw order within a canvas, and clipping, hiding and disabling take
 * elements out. The later tests cover a handle drag, a service added twice and a clipped field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/clip_area.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_area.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text_label.h"
#include "ui_test_support.h"

namespace vb {
namespace {

using test::click;
using test::hit_name;
using test::press;
using test::release;

// Two canvases: "Low" (order 0) holds a full-screen button "Back" and, as its later child,
// "Front" over the left half; "High" (order 5) holds "Top" over the left quarter.
struct TwoCanvases {
    // The pointers below lead into this world, and the click listeners hold this struct's address,
    // so an object has to stay where it was built.
    World world;
    Canvas* low;
    Canvas* high;
    Node* back;
    Node* front;
    Node* top;
    int back_clicks = 0;
    int front_clicks = 0;

    // The screen points used below follow from this: x 100 lies over Top, Front and Back, x 500
    // over Front and Back, and x 1000 over Back alone.
    TwoCanvases() {
        Node& low_node = world.create_node("Low");
        low = &low_node.add<Canvas>();
        back = &low_node.add_child("Back");
        back->add<UiRect>().stretch();
        back->add<Image>();
        // The node passed to add() owns the listener: once the owner is destroyed, the listener no
        // longer runs.
        back->add<Button>().on_click().add(*back, [this] { ++back_clicks; });
        front = &low_node.add_child("Front");
        // Anchored to the middle of the left edge, it covers x 0..640 at full height.
        front->add<UiRect>().place({0.0f, 0.5f}, Vec2(0.0f), {640.0f, 720.0f});
        front->add<Image>();
        front->add<Button>().on_click().add(*front, [this] { ++front_clicks; });

        Node& high_node = world.create_node("High");
        high = &high_node.add<Canvas>();
        high->set_sorting_order(5);
        top = &high_node.add_child("Top");
        // Covers x 0..320. Top has an image but no button, so it stops pointers without being a
        // control.
        top->add<UiRect>().place({0.0f, 0.5f}, Vec2(0.0f), {320.0f, 720.0f});
        top->add<Image>();
        world.step(test::kFrame);
    }
};

TEST(UiHitTest, TopmostCanvasThenReverseDrawOrderWithBlockingAndHiddenElements) {
    struct Case {
        const char* what;
        // Changes the scene before the hit test; left empty where the scene is used as built.
        std::function<void(TwoCanvases&)> setup;
        Vec2 at;
        const char* expected;
    };
    const Case cases[] = {
        {"higher sorting order wins", nullptr, {100, 360}, "Top"},
        {"later sibling covers the earlier one", nullptr, {500, 360}, "Front"},
        {"only the back button there", nullptr, {1000, 360}, "Back"},
        {"lower order on top after re-sorting",
         [](TwoCanvases& t) { t.low->set_sorting_order(9); },
         {100, 360},
         "Front"},
        {"equal orders: the later canvas is on top",
         [](TwoCanvases& t) { t.low->set_sorting_order(5); },
         {100, 360},
         "Top"},
        {"hidden element is skipped", [](TwoCanvases& t) { t.top->set_active(false); }, {100, 360}, "Front"},
        {"hidden canvas is skipped", [](TwoCanvases& t) { t.high->node().set_active(false); }, {100, 360}, "Front"},
        {"disabled canvas is skipped", [](TwoCanvases& t) { t.high->set_enabled(false); }, {100, 360}, "Front"},
        {"destroyed canvas is gone",
         [](TwoCanvases& t) {
             t.world.destroy(t.high->node());
             t.world.step(test::kFrame);
         },
         {100, 360},
         "Front"},
        {"equal orders: moved to the end of the tree, the first canvas is on top",
         [](TwoCanvases& t) {
             // With equal orders the place in the tree decides. Low was the first root, so High
             // was on top; index 1 puts Low behind it in the tree and so above it on the screen.
             t.low->set_sorting_order(5);
             t.low->node().set_sibling_index(1);
         },
         {100, 360},
         "Front"},
        {"equal orders: a canvas under a later root is on top",
         [](TwoCanvases& t) {
             // Low now hangs under a root created after High, and the tree order counts from the
             // roots down, so it lies on top without being a root itself.
             t.low->set_sorting_order(5);
             t.low->node().set_parent(&t.world.create_node("Later root"));
         },
         {100, 360},
         "Front"},
        {"non-blocking image lets pointers through",
         [](TwoCanvases& t) { t.front->get<Image>()->set_raycast_target(false); },
         {500, 360},
         "Back"},
        {"disabled image catches nothing",
         [](TwoCanvases& t) { t.top->get<Image>()->set_enabled(false); },
         {100, 360},
         "Front"},
        {"transparent image still blocks",
         [](TwoCanvases& t) { t.top->get<Image>()->set_alpha(0.0f); },
         {100, 360},
         "Top"},
        {"shrunk to nothing catches nothing",
         [](TwoCanvases& t) { t.front->set_local_scale(Vec3(0.0f)); },
         {500, 360},
         "Back"},
        {"a nested canvas takes its own sorting order",
         [](TwoCanvases& t) {
             // The order 7 is compared with High's 5, not kept inside Low's 0, so the nested image
             // covers Top too.
             Node& nested = t.low->node().add_child("Nested");
             nested.add<Canvas>().set_sorting_order(7);
             Node& n = nested.add_child("NestedImage");
             n.add<UiRect>().stretch();
             n.add<Image>();
         },
         {100, 360},
         "NestedImage"},
        {"a nested canvas below its parent's order is under the parent's elements",
         [](TwoCanvases& t) {
             // An order of -1 puts the nested canvas under Low's 0 as well, although its parent
             // has 5. So Back is hit at x 1000, where both cover the point.
             Node& nested = t.high->node().add_child("Nested");
             nested.add<Canvas>().set_sorting_order(-1);
             Node& n = nested.add_child("NestedImage");
             n.add<UiRect>().stretch();
             n.add<Image>();
         },
         {1000, 360},
         "Back"},
        {"label blocks too",
         [](TwoCanvases& t) {
             // 200 x 100 around the middle of the screen, so the point (640, 360) is its centre.
             Node& l = t.high->node().add_child("Label");
             l.add<UiRect>().place(Vec2(0.5f), Vec2(0.0f), {200, 100});
             l.add<TextLabel>("hi");
         },
         {640, 360},
         "Label"},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that one setup cannot leak into the next.
        TwoCanvases t;
        // Calling an empty std::function throws, so the cases without a setup skip the call.
        if (c.setup) c.setup(t);
        EXPECT_EQ(hit_name(t.world, c.at), c.expected) << c.what;
    }
}

// A click needs the press and the release on the same element. Each later part leaves the counters
// as they were, so a stray click in any of them shows.
TEST(UiClick, FiresOnlyOnReleaseOverThePressedElement) {
    TwoCanvases t;
    press(t.world, {500, 360});
    EXPECT_EQ(t.front_clicks, 0) << "a press alone never clicks";
    release(t.world);
    EXPECT_EQ(t.front_clicks, 1);

    // Pressed on Front, released over Back: neither clicks.
    press(t.world, {500, 360});
    t.world.scripted_input().move({1000, 360});
    release(t.world);
    EXPECT_EQ(t.front_clicks, 1);
    EXPECT_EQ(t.back_clicks, 0);

    // Pressed on Back, dragged onto Front: neither clicks.
    press(t.world, {1000, 360});
    t.world.scripted_input().move({500, 360});
    release(t.world);
    EXPECT_EQ(t.front_clicks, 1);
    EXPECT_EQ(t.back_clicks, 0);

    // A press on the blocking image above the buttons clicks none of them.
    click(t.world, {100, 360});
    // Top is no button and has none among its parents, so the press ends there instead of falling
    // through to Front.
    EXPECT_EQ(t.front_clicks, 1);
    EXPECT_EQ(t.back_clicks, 0);
}

// A press and a release that reach the game in one frame click once; a release and a new press
// in one frame end the old press (no click where it was dragged off) and start a new one.
TEST(UiClick, APressAndAReleaseInOneFrameClickOnce) {
    TwoCanvases t;
    // The raw input is used here, because several events have to be waiting when one frame is
    // stepped.
    auto& in = t.world.scripted_input();
    in.press({500, 360});
    in.release();
    t.world.step(test::kFrame);
    EXPECT_EQ(t.front_clicks, 1);
    t.world.step(test::kFrame);
    EXPECT_EQ(t.front_clicks, 1) << "nothing is left over for the next frame";

    // The press is already under way. The next frame gets a move, a release and a new press at
    // once, and their order has to count: judged by its final state alone, the button would seem
    // to have been held throughout.
    press(t.world, {1000, 360});
    in.move({500, 360});
    in.release();
    in.press({500, 360});
    t.world.step(test::kFrame);
    EXPECT_EQ(t.back_clicks, 0) << "released over Front after a press on Back";
    in.release();
    t.world.step(test::kFrame);
    EXPECT_EQ(t.front_clicks, 2) << "the new press clicks where it was let go";
}

// The label lies over the button and is what the pointer hits. It handles no click itself, so the
// click goes up to its parent, and the button, not the label, becomes the selected control.
TEST(UiClick, PressingAChildOfAButtonClicksTheButton) {
    TwoCanvases t;
    Node& label = t.front->add_child("Label");
    label.add<UiRect>().stretch();
    label.add<TextLabel>("Front");
    click(t.world, {500, 360});
    EXPECT_EQ(t.front_clicks, 1);
    EXPECT_EQ(t.world.service<EventSystem>().selected(), t.front);
}

TEST(UiClick, HiddenOrNonInteractableButtonsNeverFire) {
    TwoCanvases t;
    Button& front = *t.front->get<Button>();
    // Switching the button off stops its clicks but not its image, which goes on catching
    // pointers. Back, right under it, therefore stays at zero.
    front.set_interactable(false);
    click(t.world, {500, 360});
    EXPECT_EQ(t.front_clicks, 0);
    EXPECT_EQ(t.back_clicks, 0) << "a disabled button still blocks what is under it";
    EXPECT_EQ(t.world.service<EventSystem>().selected(), nullptr);
    EXPECT_FLOAT_EQ(front.target_image()->tint().a, 0.5f) << "disabled look";

    // Made non-interactable between press and release: no click.
    front.set_interactable(true);
    press(t.world, {500, 360});
    // The press was accepted, so the state has to be checked again at the release.
    front.set_interactable(false);
    release(t.world);
    EXPECT_EQ(t.front_clicks, 0);

    // Hidden between press and release: no click.
    front.set_interactable(true);
    press(t.world, {500, 360});
    // The same for hiding: a press that began on a visible button does not finish as a click on a
    // hidden one.
    t.front->set_active(false);
    release(t.world);
    EXPECT_EQ(t.front_clicks, 0);
    // A call from code is held to the same rule as a pointer.
    front.click();
    EXPECT_EQ(t.front_clicks, 0) << "click() on a hidden button does nothing";
}

TEST(UiClick, PressedTintLastsFromPressToRelease) {
    TwoCanvases t;
    const Image& image = *t.front->get<Image>();
    press(t.world, {500, 360});
    EXPECT_LT(image.draw_color().r, 1.0f);
    // The release comes over Back, so no click follows, yet the tint has to go. A button that
    // cleared it only when clicked would stay dark.
    t.world.scripted_input().move({1000, 360});
    release(t.world);
    EXPECT_FLOAT_EQ(image.draw_color().r, 1.0f);
}

TEST(UiSelection, APressSelectsItsControlAndAPressElsewhereClearsIt) {
    TwoCanvases t;
    EventSystem& events = t.world.service<EventSystem>();
    // Selection follows the press, while a click waits for the release.
    press(t.world, {500, 360});
    EXPECT_EQ(events.selected(), t.front) << "selected on press, before the release";
    release(t.world);
    EXPECT_EQ(events.selected(), t.front);
    click(t.world, {1000, 360});
    EXPECT_EQ(events.selected(), t.back);
    // Top covers both buttons here but is no control, so pressing it clears the selection instead
    // of leaving Back selected.
    click(t.world, {100, 360});
    EXPECT_EQ(events.selected(), nullptr) << "the image on top is no control";
}

TEST(UiListeners, AListenerOfADestroyedOwnerNeverRuns) {
    TwoCanvases t;
    Node& owner = t.world.create_node("Owner");
    bool ran = false;
    // The listener sits on Front's button but belongs to another node, so the button outlives the
    // listener's owner.
    t.front->get<Button>()->on_click().add(owner, [&ran] { ran = true; });
    t.world.destroy(owner);
    click(t.world, {500, 360});
    EXPECT_FALSE(ran);
    EXPECT_EQ(t.front_clicks, 1) << "the other listener still runs";
}

// Counts what a behaviour receives through the node chain.
struct Recorder : Behaviour {
    // One entry for each event with the pointer's id and a space after it, such as "down3 up3 ".
    // Comparing the whole text checks the order, the ids and that nothing extra came.
    std::string log;
    void on_pointer_down(const PointerEvent& e) override { log += "down" + std::to_string(e.pointer_id) + " "; }
    void on_pointer_up(const PointerEvent& e) override { log += "up" + std::to_string(e.pointer_id) + " "; }
};

TEST(UiPointers, DownAndUpReachTheElementAndItsParentsWithThePointerId) {
    World world;
    Node& canvas = world.create_node("Canvas");
    canvas.add<Canvas>();
    Node& panel = canvas.add_child("Panel");
    panel.add<UiRect>().stretch();
    Recorder& parent_log = panel.add<Recorder>();
    Node& area = panel.add_child("Area");
    // Covers x 0..400 and, on the 720 high screen, y 420..720. So (100, 600) is inside and (900,
    // 100) outside.
    area.add<UiRect>().place({0.0f, 0.0f}, Vec2(0.0f), {400, 300});  // bottom-left corner
    // The area has no image; this component is what catches the pointer.
    PointerArea& pointer_area = area.add<PointerArea>();
    Recorder& area_log = area.add<Recorder>();
    Vec2 down_at(0.0f);
    pointer_area.on_down().add(area, [&](const PointerEvent& e) { down_at = e.screen_position; });
    world.step(test::kFrame);

    world.scripted_input().touch_down(3, {100, 600});
    world.step(test::kFrame);
    EXPECT_TRUE(pointer_area.pressed());
    EXPECT_EQ(pointer_area.pointer_id(), 3);
    // The event carries the position in screen pixels, not relative to the area.
    EXPECT_EQ(down_at, Vec2(100, 600));
    // The finger leaves the area before lifting: the up still goes where the down went.
    world.scripted_input().touch_move(3, {900, 100});
    world.step(test::kFrame);
    world.scripted_input().touch_up(3);
    world.step(test::kFrame);
    EXPECT_FALSE(pointer_area.pressed());
    // The area and the panel above it log the same events, so a handled event still goes on to the
    // parent.
    EXPECT_EQ(area_log.log, "down3 up3 ");
    EXPECT_EQ(parent_log.log, "down3 up3 ");

    // The mouse is pointer -1; a press outside the area reaches neither.
    press(world, {100, 600});
    release(world);
    press(world, {900, 100});
    release(world);
    // One more pair, from the mouse press inside. The press at (900, 100) added nothing.
    EXPECT_EQ(area_log.log, "down3 up3 down-1 up-1 ");
}

// Only one pointer may act for one finger. If the mouse press counted too, the log would hold a
// second pair with the id -1.
TEST(UiPointers, MouseIsIgnoredWhileFingersAreDown) {
    World world;
    Node& canvas = world.create_node("Canvas");
    canvas.add<Canvas>();
    Node& area = canvas.add_child("Area");
    area.add<UiRect>().stretch();
    area.add<Image>();
    Recorder& log = area.add<Recorder>();
    world.step(test::kFrame);
    // A touch screen reports the finger as a mouse press as well.
    world.scripted_input().touch_down(0, {200, 200});
    world.scripted_input().press({200, 200});
    world.step(test::kFrame);
    world.scripted_input().touch_up(0);
    world.scripted_input().release();
    world.step(test::kFrame);
    // A further frame with no finger down, in case the mouse press would come through late.
    world.step(test::kFrame);
    EXPECT_EQ(log.log, "down0 up0 ");
}

TEST(UiPointers, PointerOverUiFollowsThePrimaryPointer) {
    TwoCanvases t;
    // With Back hidden nothing is left on the right half, so the answer can turn false there.
    t.back->set_active(false);
    t.world.scripted_input().move({500, 360});
    t.world.step(test::kFrame);
    EXPECT_TRUE(t.world.input().pointer_over_ui());
    t.world.scripted_input().move({1000, 360});
    t.world.step(test::kFrame);
    EXPECT_FALSE(t.world.input().pointer_over_ui());
    // The mouse still rests at x 1000 over nothing. The answer turns true only if the finger at x
    // 100 counts instead.
    t.world.scripted_input().touch_down(0, {100, 100});
    t.world.step(test::kFrame);
    EXPECT_TRUE(t.world.input().pointer_over_ui()) << "the first finger is the primary pointer";
}

}  // namespace
}  // namespace vb

namespace vb {
namespace {

TEST(UiEventSystem, AServiceAddedTwiceStillClicksOnce) {
    TwoCanvases t;  // its canvases created the event system
    // If this led to a second event system handling the same input, the one click would be counted
    // twice.
    t.world.add_service<EventSystem>();
    click(t.world, {500, 360});
    EXPECT_EQ(t.front_clicks, 1);
}

TEST(UiDrag, ScrollbarHandleKeepsItsGripAndAPressBesideItJumps) {
    World world;
    Node& canvas = world.create_node("Canvas");
    canvas.add<Canvas>();
    Node& bar_node = canvas.add_child("Bar");
    bar_node.add<UiRect>().place({0.0f, 1.0f}, Vec2(0.0f), {20, 400});  // x 0..20, y 0..400
    bar_node.add<Image>();
    Node& handle = bar_node.add_child("Handle");
    // No place is given, because the scrollbar sets the handle's rectangle from its size and
    // value.
    handle.add<UiRect>();
    handle.add<Image>();
    Scrollbar& bar = bar_node.add<Scrollbar>();
    bar.set_handle(handle.get<UiRect>());
    // A quarter of 400 is a handle of 100, which leaves 300 pixels of travel for the values 1 down
    // to 0.
    bar.set_size(0.25f);
    bar.set_value(1.0f);
    world.step(test::kFrame);
    // Value 1 of a bottom-to-top bar: the handle covers the top quarter, y 0..100.
    EXPECT_NEAR(ui_screen_rect(handle).y, 0.0f, 1e-3f);
    EXPECT_NEAR(ui_screen_rect(handle).h, 100.0f, 1e-3f);
    // Grab the handle 10 pixels below its centre and pull it down 150 pixels: it keeps the grip.
    press(world, {10, 60});
    EXPECT_FLOAT_EQ(bar.value(), 1.0f) << "grabbing does not jump";
    // The handle's top moves by the same 150 pixels, so the value is 1 - 150 / 300 = 0.5. Had the
    // centre jumped to the pointer, the top would be at 160.
    test::move(world, {10, 210});
    EXPECT_NEAR(bar.value(), 0.5f, 1e-4f);
    EXPECT_NEAR(ui_screen_rect(handle).y, 150.0f, 1e-3f);
    release(world);
    // Pressing the bar beside the handle jumps the handle's centre there.
    press(world, {10, 350});
    // The handle covered y 150..250, so 350 is beside it. Centred there its top is at 300, the end
    // of the travel, which is value 0.
    EXPECT_NEAR(bar.value(), 0.0f, 1e-4f);
    release(world);
}

}  // namespace
}  // namespace vb

namespace vb {
namespace {

// A field that clips: a piece half outside it is hit, and drawn, only inside the field.
TEST(UiClipArea, ClipsHitsAndDrawingOfWhatIsBelowIt) {
    World world;
    world.service<EventSystem>();
    Node& canvas = world.create_node("Canvas");
    canvas.add<Canvas>();
    Node& field = canvas.add_child("Field");
    // 400 x 400 in the middle of the screen: x 440..840, y 160..560.
    field.add<UiRect>().place({0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f});
    Node& piece = field.add_child("Piece");
    auto& rect = piece.add<UiRect>();
    rect.place({1.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f});
    // Anchored and centred on the right edge at x 840, the piece spans x 740..940, half in and
    // half out of the field.
    rect.set_pivot({0.5f, 0.5f});  // centred on the field's right edge
    piece.add<Image>();
    world.step(1.0 / 60.0);
    // x 790 and x 890, both on the piece, one on each side of the field's edge at 840.
    const Vec2 inside{640.0f + 150.0f, 360.0f};
    const Vec2 outside{640.0f + 250.0f, 360.0f};
    EXPECT_EQ(hit_name(world, outside), "Piece") << "nothing clips yet";
    // The clip belongs to the field but acts on its child: the same outside point that hit the
    // piece a moment ago now hits nothing.
    field.add<ClipArea>();
    EXPECT_EQ(hit_name(world, inside), "Piece");
    EXPECT_EQ(hit_name(world, outside), "(nothing)");
    // Drawing uses this rectangle. Its right edge is the field's, 840, not the piece's own 940.
    const Rect clip = ui_clip_rect(piece);
    EXPECT_FLOAT_EQ(clip.x + clip.w, 640.0f + 200.0f);
}

}  // namespace
}  // namespace vb
