/*
 * Drives a prepared scene of UI controls the way a player would, and checks what each control then
 * holds, shows and reports. The fixture builds the scene into a new world for each test and runs
 * one frame. Pointer, touch, wheel and key events go into the world's scripted input and take
 * effect when a frame is stepped. Results are read from the controls themselves, from screen
 * rectangles and hit tests, and from a status label that the scene's listeners write to, which
 * therefore shows the last event reported. Screen positions count y downward, while anchored
 * positions count it upward.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/choice_list.h"
#include "engine/ui/cutout_filter.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "support/showcase/ui_fixture.h"
#include "ui_test_support.h"

namespace vb {
namespace {

using test::centre_of;
using test::click;
using test::node;

class Fixture : public testing::Test {
protected:
    // One frame runs before the test body, so the scene has been stepped once when a test first
    // reads it.
    Fixture() {
        build_ui_fixture(world);
        world.step(test::kFrame);
    }
    // Looks the node up by name and returns its component. The check is an EXPECT because ASSERT
    // can stand only in a function that returns void; it puts the name into the failure message.
    template <class T>
    T& get(const std::string& name) {
        T* t = node(world, name).get<T>();
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }
    // The last message a listener wrote. An unchanged text after an action is how several tests
    // show that no listener ran.
    std::string status() { return get<TextLabel>("FixtureStatus").text(); }
    World world;
};

TEST_F(Fixture, EveryControlIsNamedAndOnScreen) {
    for (const char* name : {"FixtureButton", "FixtureToggle", "FixtureChoiceList", "FixtureTextField", "FixtureSlider",
                             "FixtureScrollView", "FixtureScrollbar", "FixturePointerArea", "FixtureJoystick",
                             "FixtureFillImage", "FixtureRichLabel", "FixtureCounterLabel", "FixtureRevealLabel"}) {
        // A width above zero and a centre on the 1280 x 720 screen are what the later tests need,
        // as they press controls at their centre.
        const Rect r = ui_screen_rect(node(world, name));
        EXPECT_GT(r.w, 0.0f) << name;
        EXPECT_TRUE(Rect({0, 0, 1280, 720}).contains(r.centre())) << name;
    }
    EXPECT_FLOAT_EQ(get<Image>("FixtureFillImage").fill_amount(), 0.5f);
}

TEST_F(Fixture, ButtonClickReachesItsListener) {
    click(world, centre_of(world, "FixtureButton"));
    click(world, centre_of(world, "FixtureButton"));
    EXPECT_EQ(status(), "Button clicked 2 times");
}

TEST_F(Fixture, ToggleFlipsAndShowsItsCheckmark) {
    Toggle& t = get<Toggle>("FixtureToggle");
    EXPECT_FALSE(t.is_on());
    EXPECT_FALSE(node(world, "Checkmark").active_self());
    click(world, centre_of(world, "FixtureToggle"));
    EXPECT_TRUE(t.is_on());
    EXPECT_TRUE(node(world, "Checkmark").active_self());
    EXPECT_EQ(status(), "Toggle on");
    // The toggle is off now, yet the label still says on: the silent setter changes the value
    // without running the listener.
    t.set_is_on_without_notify(false);
    EXPECT_EQ(status(), "Toggle on") << "no listener without notify";
}

TEST_F(Fixture, SliderTakesWholeNumbersFromThePointer) {
    Slider& s = get<Slider>("FixtureSlider");
    const Rect r = ui_screen_rect(s.node());
    // The width stands for 0 to 10, so 0.71 of it is 7.1, which rounds to 7.
    test::press(world, {r.x + r.w * 0.71f, r.centre().y});
    EXPECT_FLOAT_EQ(s.value(), 7.0f);
    // The pointer is 50 pixels left of the slider here, but the press began on it, so the drag
    // goes on.
    test::move(world, {r.x - 50.0f, r.centre().y});
    EXPECT_FLOAT_EQ(s.value(), 0.0f) << "clamped to the minimum while dragging";
    test::release(world);
    EXPECT_EQ(status(), "Slider 0");
    s.set_value(3.4f);
    EXPECT_FLOAT_EQ(s.value(), 3.0f);
    // The fill follows the rounded value: 3 of 10 is 0.3 of the width, not 0.34.
    EXPECT_NEAR(ui_screen_rect(node(world, "Fill")).w, r.w * 0.3f, 1e-3f);
}

TEST_F(Fixture, ChoiceListPopsUpItsOptionsAndTakesTheChosenOne) {
    ChoiceList& c = get<ChoiceList>("FixtureChoiceList");
    EXPECT_EQ(node(world, "Caption").get<TextLabel>()->text(), "Red");
    click(world, centre_of(world, "FixtureChoiceList"));
    ASSERT_TRUE(c.options_open());
    // The rows are looked up below options_node(), which is why the test must stop if the list is
    // not open.
    Node& list = *c.options_node()->find("List");
    ASSERT_EQ(list.child_count(), 3u);
    EXPECT_EQ(list.child(2)->name(), "Option 2");
    const Rect row = ui_screen_rect(*list.child(2));
    const Rect field = ui_screen_rect(c.node());
    // Each row is as high as the control. The third row has the control and two rows above it, so
    // it starts three heights below the control's top.
    EXPECT_NEAR(row.y, field.y + field.h * 3.0f, 1e-3f) << "rows hang below the list";
    click(world, row.centre());
    EXPECT_EQ(c.value(), 2);
    EXPECT_FALSE(c.options_open());
    EXPECT_EQ(status(), "Chose 2 Blue");
    EXPECT_EQ(node(world, "Caption").get<TextLabel>()->text(), "Blue");

    // Near the bottom of the canvas the list stands above the control.
    click(world, {1200, 700});
    // y counts upward from the anchor, so -690 puts the control near the bottom of the 720 high
    // canvas. The list's lower edge must then meet the control's upper edge.
    c.node().get<UiRect>()->set_anchored_position({40, -690});
    click(world, centre_of(world, "FixtureChoiceList"));
    ASSERT_TRUE(c.options_open());
    const Rect low = ui_screen_rect(c.node());
    const Rect list_rect = ui_screen_rect(*c.options_node()->find("List"));
    EXPECT_NEAR(list_rect.y + list_rect.h, low.y, 1e-3f);
    click(world, {1200, 100});
    EXPECT_FALSE(c.options_open());
    // Moved up again, so that the last part opens the list away from the bottom edge.
    c.node().get<UiRect>()->set_anchored_position({40, -200});

    // Pressing beside an open list closes it and chooses nothing.
    click(world, centre_of(world, "FixtureChoiceList"));
    ASSERT_TRUE(c.options_open());
    click(world, {1200, 700});
    EXPECT_FALSE(c.options_open());
    EXPECT_EQ(c.value(), 2);
}

// Whatever the platform hands in is kept showable: control characters are dropped, bytes that
// are no UTF-8 show as U+FFFD, and the limit counts characters, not bytes.
TEST_F(Fixture, TextFieldKeepsOnlyShowableText) {
    TextField& f = get<TextField>("FixtureTextField");
    click(world, centre_of(world, "FixtureTextField"));
    // 0x01, the tab and 0x7F are control characters and go. 0xC3 announces a two-byte character
    // that never comes, so it turns into one U+FFFD, leaving three characters.
    world.scripted_input().type("A\x01\tb\x7F\xC3");
    world.step(test::kFrame);
    EXPECT_EQ(f.text(), "Ab\xEF\xBF\xBD");
    // Characters of four bytes each. The literals join before the text is typed, so the character
    // split between the lines is whole. Three of the 12 places are taken, so nine of these fit; a
    // limit counted in bytes would have stopped far sooner.
    world.scripted_input().type(
        "\xF0\x9F\x94\xA7\xF0\x9F\x94\xA7\xF0\x9F\x94\xA7\xF0\x9F\x94\xA7\xF0\x9F\x94\xA7\xF0\x9F\x94\xA7\xF0\x9F\x94"
        "\xA7\xF0\x9F\x94\xA7\xF0\x9F\x94\xA7\xF0\x9F\x94\xA7");
    world.step(test::kFrame);
    EXPECT_EQ(utf8_length(f.text()), 12) << "12 characters at most";
    EXPECT_TRUE(utf8_valid(f.text()));
    // Text set from code is cleaned like typed text. 0xFF occurs nowhere in valid UTF-8, and the
    // escape ends at the n, which is no hex digit.
    f.set_text_without_notify("\xFFname");
    EXPECT_EQ(f.text(), "\xEF\xBF\xBDname");
}

TEST_F(Fixture, TextFieldTakesTypedTextWhileSelected) {
    TextField& f = get<TextField>("FixtureTextField");
    // This text must be lost, not kept for later: the first edit below starts from an empty field.
    world.scripted_input().type("ignored");
    world.step(test::kFrame);
    EXPECT_EQ(f.text(), "") << "not selected yet";

    click(world, centre_of(world, "FixtureTextField"));
    EXPECT_EQ(world.service<EventSystem>().selected(), &f.node());
    EXPECT_TRUE(f.editing());
    // The placeholder goes as soon as the edit starts, while the text is still empty.
    EXPECT_FALSE(node(world, "Placeholder").active_self());
    world.scripted_input().type("Zoë Smith");
    world.step(test::kFrame);
    EXPECT_EQ(f.text(), "Zoë Smith");
    world.scripted_input().key(Key::Backspace, true);
    world.step(test::kFrame);
    world.step(test::kFrame);  // held: one deletion only
    world.scripted_input().key(Key::Backspace, false);
    world.step(test::kFrame);
    EXPECT_EQ(f.text(), "Zoë Smit");
    // "Zoë Smit" is 8 characters, so 4 of the 10 typed ones fit. The ë takes two bytes, so the
    // result is 12 characters but 13 bytes.
    world.scripted_input().type(" the third");
    world.step(test::kFrame);
    EXPECT_EQ(f.text(), "Zoë Smit the") << "12 characters at most";
    EXPECT_EQ(node(world, "Text").get<TextLabel>()->text(), "Zoë Smit the");

    // Return ends the edit, and that is when the status reports the entered text.
    world.scripted_input().key(Key::Return, true);
    world.step(test::kFrame);
    world.scripted_input().key(Key::Return, false);
    EXPECT_FALSE(f.editing());
    EXPECT_EQ(status(), "Entered 'Zoë Smit the'");
    world.scripted_input().type("x");
    world.step(test::kFrame);
    EXPECT_EQ(f.text(), "Zoë Smit the") << "no typing after the edit ended";

    // Clicking elsewhere also ends an edit.
    click(world, centre_of(world, "FixtureTextField"));
    // The second edit goes on from the text already there: one Backspace turns "the" into "th".
    world.scripted_input().key(Key::Backspace, true);
    world.step(test::kFrame);
    world.scripted_input().key(Key::Backspace, false);
    click(world, {1200, 700});
    EXPECT_FALSE(f.editing());
    EXPECT_EQ(status(), "Entered 'Zoë Smit th'");
}

// The caret is the player's sign that typing goes somewhere: lit from the press that starts the
// edit, blinking while it waits, lit again by each key, and gone when the edit ends.
TEST_F(Fixture, TextFieldShowsACaretWhileEdited) {
    const TextLabel& shown = *node(world, "Text").get<TextLabel>();
    // Steps whole frames for about that long. Rounding matters because a quotient just under a
    // whole number would lose a frame if it were cut off.
    auto run = [&](double seconds) {
        for (int i = 0; i < int(std::lround(seconds / test::kFrame)); ++i) world.step(test::kFrame);
    };
    run(0.5);
    EXPECT_FALSE(shown.caret_shown()) << "not selected";
    click(world, centre_of(world, "FixtureTextField"));
    EXPECT_TRUE(shown.caret_shown()) << "lit as the edit starts";
    // kCaretBlink is the length of one half, lit or dark. The extra 0.05 seconds carry the clock
    // clearly past the change.
    run(TextField::kCaretBlink + 0.05);
    EXPECT_FALSE(shown.caret_shown()) << "dark for the second half of a blink";
    world.scripted_input().type("a");
    world.step(test::kFrame);
    EXPECT_TRUE(shown.caret_shown()) << "a key lights it again";
    // The key started the blink over, so two halves counted from it end in a lit one.
    run(2.0 * TextField::kCaretBlink);
    EXPECT_TRUE(shown.caret_shown()) << "a whole blink later it is lit again";
    world.scripted_input().key(Key::Return, true);
    world.step(test::kFrame);
    world.scripted_input().key(Key::Return, false);
    EXPECT_FALSE(shown.caret_shown()) << "the edit ended";
    // Long enough for a caret that still blinked to light up again.
    run(2.0);
    EXPECT_FALSE(shown.caret_shown());
}

TEST_F(Fixture, ScrollbarMovesTheScrollViewContent) {
    Scrollbar& bar = get<Scrollbar>("FixtureScrollbar");
    const Rect view = ui_screen_rect(node(world, "FixtureScrollView"));
    auto content = [&] { return ui_screen_rect(node(world, "Content")); };
    EXPECT_NEAR(content().y, view.y, 1e-3f) << "value 1 shows the top";
    bar.set_value(0.0f);
    EXPECT_NEAR(content().y + content().h, view.y + view.h, 1e-3f) << "value 0 shows the bottom";
    // The bar stays at 0 although the value asked for lies below its range.
    bar.set_value(-0.14f);
    EXPECT_FLOAT_EQ(bar.value(), 0.0f) << "clamped";
    bar.set_value(0.5f);
    // The content is 500 high in a view of 240, so it can travel 260; half of that is 130.
    EXPECT_NEAR(content().y, view.y - 130.0f, 1e-3f);  // half of 500 - 240

    // Rows hanging out of the view are clipped for pointers too.
    EXPECT_EQ(test::hit_name(world, {view.centre().x, view.y + view.h - 5.0f}), "Row 7");
    EXPECT_EQ(test::hit_name(world, {view.centre().x, view.y + view.h + 5.0f}), "(nothing)");

    // Dragging the content up by 40 pixels scrolls down and moves the bar.
    test::press(world, view.centre());
    // The content was 130 up and goes 40 further, to 170. The bar runs the other way, from 1 at
    // the top, so it reads 1 - 170 / 260, about 0.35.
    test::move(world, view.centre() + Vec2(0.0f, -40.0f));
    test::release(world);
    EXPECT_NEAR(content().y, view.y - 170.0f, 1e-3f);
    EXPECT_NEAR(bar.value(), 1.0f - 170.0f / 260.0f, 1e-4f);
}

TEST_F(Fixture, MouseWheelScrollsTheViewUnderThePointer) {
    Scrollbar& bar = get<Scrollbar>("FixtureScrollbar");
    const Rect view = ui_screen_rect(node(world, "FixtureScrollView"));
    // The pointer rests on a row, not on the view itself, so the wheel has to find its way up to
    // the view that holds the row.
    world.scripted_input().move(centre_of(world, "Row 2"));  // over a row: its view scrolls
    world.scripted_input().scroll(-1.0f);
    world.step(test::kFrame);
    EXPECT_NEAR(ui_screen_rect(node(world, "Content")).y, view.y - 40.0f, 1e-3f) << "one notch down, 40 units";
    EXPECT_NEAR(bar.value(), 1.0f - 40.0f / 260.0f, 1e-4f);
    // Three notches up are 120 units, but the content is only 40 from the top, so it stops there.
    world.scripted_input().scroll(3.0f);
    world.step(test::kFrame);
    EXPECT_FLOAT_EQ(bar.value(), 1.0f) << "stops at the top";
    // The bar stands at 1, so a notch down that still reached the view would show as a lower
    // value.
    world.scripted_input().move(centre_of(world, "FixtureButton"));
    world.scripted_input().scroll(-1.0f);
    world.step(test::kFrame);
    EXPECT_FLOAT_EQ(bar.value(), 1.0f) << "not over the view";
}

TEST_F(Fixture, JoystickDirectionDeadZoneAndHooks) {
    Joystick& j = get<Joystick>("FixtureJoystick");
    int drags = 0, releases = 0, disables = 0;
    // Each hook counts its calls, so the test sees how often it ran as well as that it ran.
    j.on_drag().add(j, [&] { ++drags; });
    j.on_release().add(j, [&] { ++releases; });
    j.on_disable().add(j, [&] { ++disables; });
    const Vec2 c = centre_of(world, "FixtureJoystick");  // radius 100 pixels

    world.scripted_input().touch_down(0, c + Vec2(20.0f, 0.0f));
    world.step(test::kFrame);
    EXPECT_EQ(drags, 1) << "the first touch counts as a drag";
    EXPECT_EQ(j.direction(), Vec2(0.0f)) << "inside the 0.25 dead zone";

    struct Case {
        Vec2 offset;
        Vec2 direction;
    };
    // Offsets are in pixels over a radius of 100. Screen y is flipped, and lengths above 1 are
    // scaled back: (300, 400) is 500 long and gives (0.6, -0.8). 24 pixels is 0.24, under the dead
    // zone of 0.25. Beyond that zone the value is not stretched: 50 pixels gives 0.5.
    const Case cases[] = {
        {{50, 0}, {0.5f, 0.0f}},   {{0, -60}, {0.0f, 0.6f}},  // up the screen is up
        {{0, 300}, {0.0f, -1.0f}},                            // clamped to length 1
        {{-24, 0}, {0.0f, 0.0f}},  {{300, 400}, {0.6f, -0.8f}},
    };
    for (const Case& k : cases) {
        world.scripted_input().touch_move(0, c + k.offset);
        world.step(test::kFrame);
        EXPECT_NEAR(j.direction().x, k.direction.x, 1e-4f) << k.offset.x << "," << k.offset.y;
        EXPECT_NEAR(j.direction().y, k.direction.y, 1e-4f) << k.offset.x << "," << k.offset.y;
        EXPECT_LE(glm::length(j.direction()), 1.0f + 1e-5f);
    }
    // The first touch and the five moves, the one inside the dead zone included.
    EXPECT_EQ(drags, 6);
    // The last move was 500 pixels out, but the handle goes no further than the radius.
    EXPECT_NEAR(glm::length(j.handle()->anchored_position()), 100.0f, 1e-3f) << "handle at the rim";

    world.scripted_input().touch_up(0);
    world.step(test::kFrame);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(j.direction(), Vec2(0.0f));
    EXPECT_EQ(j.handle()->anchored_position(), Vec2(0.0f));

    // Hidden while dragged: it lets go and says so.
    world.scripted_input().touch_down(1, c + Vec2(80.0f, 0.0f));
    world.step(test::kFrame);
    EXPECT_GT(j.direction().x, 0.5f);
    // Hiding the node resets the stick within this call: the checks below pass with no frame in
    // between.
    j.node().set_active(false);
    EXPECT_EQ(disables, 1);
    EXPECT_EQ(j.direction(), Vec2(0.0f));
    EXPECT_EQ(j.handle()->anchored_position(), Vec2(0.0f));
    EXPECT_FALSE(j.dragging());
    world.scripted_input().touch_up(1);
    world.step(test::kFrame);
    EXPECT_EQ(releases, 1) << "a hidden stick hears nothing of the finger lifting";
}

TEST_F(Fixture, CutoutPassesPointersOnlyInsideItsHole) {
    // The overlay has to be switched on first. Its hole lies over the button to begin with.
    Node& overlay = node(world, "FixtureCutout");
    overlay.set_active(true);
    world.step(test::kFrame);
    EXPECT_EQ(test::hit_name(world, centre_of(world, "FixtureButton")), "FixtureButton");
    EXPECT_EQ(test::hit_name(world, centre_of(world, "FixtureToggle")), "FixtureCutout");

    click(world, centre_of(world, "FixtureButton"));
    EXPECT_EQ(status(), "Button clicked 1 times");
    click(world, centre_of(world, "FixtureToggle"));
    // The press landed on the overlay, so the toggle below never saw it.
    EXPECT_FALSE(get<Toggle>("FixtureToggle").is_on()) << "blocked outside the hole";

    // Pointing the filter at another cut-out moves the hole.
    overlay.get<CutoutFilter>()->set_target(&node(world, "FixtureToggle"));
    click(world, centre_of(world, "FixtureToggle"));
    EXPECT_TRUE(get<Toggle>("FixtureToggle").is_on());
    click(world, centre_of(world, "FixtureButton"));
    // The text is the one from the toggle's click. A click that reached the button would have
    // replaced it.
    EXPECT_EQ(status(), "Toggle on") << "the button is covered now";

    // Without a target there is no hole, so even the toggle that was open a moment ago is covered.
    overlay.get<CutoutFilter>()->set_target(nullptr);
    EXPECT_EQ(test::hit_name(world, centre_of(world, "FixtureToggle")), "FixtureCutout") << "no hole: all blocked";
}

}  // namespace
}  // namespace vb
