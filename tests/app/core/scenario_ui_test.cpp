/*
 * Runs one-line and longer scripts against a small canvas and checks what the controls, the
 * recorded input frames and the printed output show afterwards. The fixture's constructor builds
 * the controls, steps the world once and empties the recorder, so each test starts from a laid-out
 * screen and counts just its script's frames. A click travels from the script through the pointer
 * and the event system to a button's handler, which appends the button's name to a shared list; an
 * empty list therefore means that no button reacted.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "scenario_fixture.h"

namespace vb::app::testing {
namespace {

// A screen canvas over the fixture scene: buttons in every state a click must respect.
class ScenarioUiTest : public ScenarioTest {
protected:
    ScenarioUiTest() {
        Node& root = world->create_node("Canvas");
        root.add<Canvas>();
        ok = &button(root, "OkBtn", {200.0f, -100.0f});
        covered = &button(root, "CoveredBtn", {-300.0f, 0.0f});
        // Shares CoveredBtn's centre and is added after it; at 200 by 200 against 100 by 50 it
        // overlaps the whole button.
        Node& cover = root.add_child("Cover");
        cover.add<UiRect>().place({0.5f, 0.5f}, {-300.0f, 0.0f}, {200.0f, 200.0f});
        cover.add<Image>();
        hidden = &button(root, "HiddenBtn", {0.0f, 200.0f});
        hidden->node().set_active(false);
        locked = &button(root, "LockedBtn", {0.0f, -200.0f});
        locked->set_interactable(false);
        // Its centre lies 2000 to the right of the screen's middle, at x = 640 + 2000 = 2640,
        // which is off screen.
        button(root, "OffBtn", {2000.0f, 0.0f});

        Node& header = root.add_child("Header");
        header.add<UiRect>().place({0.5f, 0.5f}, {0.0f, 300.0f}, {400.0f, 60.0f});
        header.add_child("Label").add<TextLabel>("Go to Table 'A'.\nthere u can take order");
        world->step(1.0 / 60.0);
        // Drops what the set-up step recorded, so that index 0 is the script's first frame.
        recorder->frames.clear();
    }

    Button& button(Node& parent, const char* name, Vec2 at) {
        Node& n = parent.add_child(name);
        n.add<UiRect>().place({0.5f, 0.5f}, at, {100.0f, 50.0f});
        n.add<Image>();
        Button& b = n.add<Button>();
        // The handler keeps the pointer, not a copy of the text, so name must outlive the button;
        // the string literals passed here do.
        b.on_click().add(b, [this, name] { clicks.push_back(name); });
        return b;
    }

    std::vector<std::string> clicks;
    Button* ok = nullptr;
    Button* covered = nullptr;
    Button* hidden = nullptr;
    Button* locked = nullptr;
};

TEST_F(ScenarioUiTest, ClickPressesTheCentreOfTheScreenRectangleThroughTheEventSystem) {
    ASSERT_EQ(run("click OkBtn"), kScenarioPassed) << err.str();
    ASSERT_EQ(recorder->frames.size(), 2u);
    // From the screen's middle at (640, 360), the button's (200, -100) gives 640 + 200 = 840 and
    // 360 + 100 = 460.
    EXPECT_EQ(recorder->frames[0].pointer, Vec2(840.0f, 460.0f));  // canvas y is up, screen y down
    EXPECT_EQ(clicks, std::vector<std::string>{"OkBtn"});
}

TEST_F(ScenarioUiTest, HiddenCoveredAndLockedControlsDoNotReact) {
    // The click itself is made (the point is on screen); the event system decides who gets it.
    for (const char* target : {"CoveredBtn", "HiddenBtn", "LockedBtn"}) {
        EXPECT_EQ(run(std::string("click ") + target), kScenarioPassed) << target << ": " << err.str();
    }
    // The list is not cleared between the three runs, so one check covers them all.
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(run("click OffBtn"), kScenarioFailed);
    EXPECT_NE(err.str().find("cannot point at \"OffBtn\": its rectangle's centre is off screen"), std::string::npos)
        << err.str();
}

TEST_F(ScenarioUiTest, TextAndInteractableExpectations) {
    // The doubled backslash puts \n into the script as two characters, which the word splitter
    // turns into the label's newline. Header has no label of its own: its text comes from the
    // child, so both paths read the same. An empty message means that only the exit code is
    // checked.
    const struct {
        const char* script;
        int code;
        const char* message;
    } cases[] = {
        {"expect-text Header \"Go to Table 'A'.\\nthere u can take order\"", 0, ""},
        {"expect-text Header/Label \"Go to Table 'A'.\\nthere u can take order\"", 0, ""},
        {"expect-text Header \"Go to Table 'A'.\"", 1,
         "t.vbs:1: expected text \"Go to Table 'A'.\" on \"Header\", found \"Go to Table 'A'.\\nthere u can take "
         "order\""},
        {"expect-interactable OkBtn true", 0, ""},
        {"expect-interactable LockedBtn false", 0, ""},
        {"expect-interactable LockedBtn true", 1, "t.vbs:1: expected \"LockedBtn\" interactable true, found false"},
        {"expect-interactable HiddenBtn true", 0, ""},  // the flag, whatever the node's visibility
        {"print Header", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.script), c.code) << c.script << "\n  err: " << err.str();
        if (*c.message) {
            EXPECT_NE(err.str().find(c.message), std::string::npos) << c.script << "\n  err: " << err.str();
        }
    }
    // The print row is last in the table, so its output is there to read. Header sits 300 above
    // the middle, hence screen y = 360 - 300 = 60.
    EXPECT_NE(out.str().find("\"Canvas/Header\" active=true position=(0, 300, 0) screen=(640, 60)"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("text=\"Go to Table 'A'.\\nthere u can take order\""), std::string::npos) << out.str();
}

TEST_F(ScenarioUiTest, DragGoesFromOneControlToAnother) {
    ASSERT_EQ(run("drag OkBtn LockedBtn 0.05"), kScenarioPassed) << err.str();
    const auto& f = recorder->frames;
    // One frame for the press, three for 0.05 seconds of movement at 60 frames a second, and one
    // for the release.
    ASSERT_EQ(f.size(), 1u + 3u + 1u);
    EXPECT_EQ(f[0].pointer, Vec2(840.0f, 460.0f));
    // The last moving frame has already reached LockedBtn: 360 + 200 = 560.
    EXPECT_EQ(f[3].pointer, Vec2(640.0f, 560.0f));
    EXPECT_TRUE(clicks.empty());  // released away from the button it pressed
}

TEST_F(ScenarioUiTest, TypeGoesIntoTheFocusedFieldAndTheFieldReadsAsItsText) {
    Node& canvas = *world->find_node("Canvas");
    Node& field_node = canvas.add_child("NameTxt");
    // Placed clear of the fixture's other controls, so the click that gives it focus lands on the
    // field.
    field_node.add<UiRect>().place({0.5f, 0.5f}, {300.0f, 200.0f}, {300.0f, 50.0f});
    field_node.add<Image>();
    Node& placeholder = field_node.add_child("Placeholder");
    placeholder.add<TextLabel>("Enter your name");
    TextLabel& label = field_node.add_child("Text").add<TextLabel>();
    auto& field = field_node.add<TextField>();
    field.set_label(&label);
    field.set_placeholder(&placeholder);

    // While the field is empty, expect-text reads the placeholder. The quotes around the second
    // typed word keep its leading space, and one backspace press and release takes off just the
    // final e.
    ASSERT_EQ(run("expect-text NameTxt \"Enter your name\"\nclick NameTxt\ntype Ada\ntype \" Lovelace\"\n"
                  "expect-text NameTxt \"Ada Lovelace\"\nkey backspace down\nkey backspace up\n"
                  "expect-text NameTxt \"Ada Lovelac\""),
              kScenarioPassed)
        << err.str();
    // Asks the field itself, as the script's check could be met by the label alone.
    EXPECT_EQ(field.text(), "Ada Lovelac");
}

}  // namespace
}  // namespace vb::app::testing
