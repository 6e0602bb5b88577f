// Long mails on the real desktop: a subject or sender too long for its row is cut with an
// ellipsis, and a long body wraps and scrolls inside the reading view instead of running over
// the taskbar.
#include <gtest/gtest.h>

#include <string>

#include "../workshop/game_fixture.h"
#include "computer/Mail_Manager.h"
#include "computer/desktop_fixture.h"
#include "engine/core/assets.h"
#include "engine/core/node.h"
#include "engine/scene3d/physics3d.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "scenes/scenes.h"

namespace vb::test {
namespace {

// Writes a mail file with oversized text, loads the real game scene on it and measures how the
// mail client fits that text to the screen. The fixture has to put the file in its scratch folder
// before the scene loads, since the list is built from it. It then opens the panel, and the tests
// read the labels and rectangles the scene produced. Row 0 shows how a single line is cut. Rows 1
// and 2 are opened one after the other, so the short mail also proves that the scroll state of the
// long one is reset.
const std::string kEllipsis = "\xE2\x80\xA6";

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Ten mails; mail 0 with a huge subject and sender, mail 1 with a body of many long lines.
std::string long_mails() {
    std::string text = "[";
    for (int i = 0; i < 10; ++i) {
        if (i) text += ",";
        std::string name = "Sender " + std::to_string(i), subject = "Subject " + std::to_string(i), body = "Body";
        if (i == 0) {
            name = repeat("Wolfeschlegelsteinhausen ", 20);
            // The four-byte character can be split by a cut made at a plain byte position, which
            // utf8_valid would catch. The doubled backslash leaves a JSON escape in the file; it
            // turns into a real line break when parsed and must not reach the row.
            subject = repeat("My PC \xF0\x9F\x94\xA7 will not start, ", 60) + "\\nsecond line";
        }
        // Each line is 6 times 41 characters, 246 in all, and 80 of them follow one another.
        if (i == 1) body = repeat(repeat("The fan is loud and the screen flickers. ", 6) + "\\n", 80);
        text += "{\"Name\":\"" + name + "\",\"Subject\":\"" + subject + "\",\"Description\":\"" + body + "\"}";
    }
    return text + "]";
}

struct MailOnTheDesktop {
    GameWorld g;
    ScratchFolder folder;
    Mail_Manager* mm = nullptr;

    MailOnTheDesktop() {
        folder.write("mails.json", long_mails());
        g.world->add_service<Assets>(std::vector<std::filesystem::path>{folder.path});
        g.world->service<EventSystem>();
        g.world->service<Physics3D>();
        g.world->service<Tweens>();
        game::register_scenes(*g.world, false);
        g.world->load_scene("Game Scene");
        g.frames(1);
        mm = g.world->find_behaviour<Mail_Manager>(true);
        Node* panel = mm ? &mm->node() : nullptr;
        // A node shows only if its whole chain of parents is active, so the walk goes from the
        // panel up to the root. The two frames afterwards let the layout settle before anything is
        // measured.
        for (Node* n = panel; n; n = n->parent()) n->set_active(true);
        if (panel) panel->set_local_scale(Vec3(1.0f));
        g.frames(2);
    }
    Node* row(int i) const { return mm->MailPanel->find(std::to_string(i)); }
};

// What a line of `label` would take at the widest characters the list allows for.
float guessed_width(const TextLabel& label) {
    float ems = 0.0f;
    // Counts characters, not bytes: ASCII takes 0.62 em, the lead byte of a longer character a
    // full em, and its continuation bytes nothing. The three bytes of the ellipsis thus add 1 em,
    // and "a" plus an ellipsis at size 10 gives 16.2.
    for (unsigned char c : label.text()) ems += c < 0x80 ? 0.62f : c >= 0xC0 ? 1.0f : 0.0f;
    return ems * label.font_size();
}

TEST(MailLayout, ALongSubjectOrSenderIsCutWithAnEllipsisInsideItsRow) {
    MailOnTheDesktop d;
    ASSERT_NE(d.mm, nullptr);
    ASSERT_NE(d.row(0), nullptr);
    for (std::size_t child : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(child);
        const TextLabel* line = d.row(0)->child(child)->get<TextLabel>();
        ASSERT_NE(line, nullptr);
        const std::string& shown = line->text();
        EXPECT_TRUE(shown.ends_with(kEllipsis)) << shown;
        EXPECT_TRUE(utf8_valid(shown));
        EXPECT_EQ(shown.find('\n'), std::string::npos);
        const float room = line->node().get<UiRect>()->size_delta().x;
        EXPECT_LE(guessed_width(*line), room) << shown;
        // The lower bound keeps a cut that is far too short from passing; the upper one alone
        // would accept a bare ellipsis.
        EXPECT_GT(guessed_width(*line), room * 0.8f) << "the cut uses the room there is: " << shown;
    }
    EXPECT_EQ(d.row(2)->child(1)->get<TextLabel>()->text(), "Subject 2") << "a short one is left alone";
    EXPECT_EQ(d.mm->data.users[0].Subject.find(kEllipsis), std::string::npos) << "only the list is cut";
}

TEST(MailLayout, ALongBodyWrapsAndScrollsInsideTheReadingView) {
    MailOnTheDesktop d;
    ASSERT_NE(d.mm, nullptr);
    Node* view = d.mm->Mail.get();
    ASSERT_NE(view, nullptr);
    auto* scroll = view->child(0)->get_in_children<ScrollView>(true);
    ASSERT_NE(scroll, nullptr) << "the text sits in a scrolling view";
    // The mail to open is taken from the selected node, so the row is selected before its button
    // is clicked.
    d.g.world->service<EventSystem>().set_selected(d.row(1));
    d.row(1)->get<Button>()->click();
    d.g.frames(2);
    ASSERT_TRUE(view->active_self());
    UiRect* content = scroll->content();
    const UiRect* room = view->child(0)->get<UiRect>();
    ASSERT_TRUE(content && room);
    const TextLabel* text = content->node().get<TextLabel>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->wrapping());
    EXPECT_NE(text->text().find("The fan is loud"), std::string::npos);
    // 80 lines of some 250 characters each at least wrap to 160 lines.
    EXPECT_GT(content->size_delta().y, 160 * 18.0f);
    EXPECT_TRUE(scroll->clips());
    const Vec2 top = content->anchored_position();
    // Vertical position runs from 1 at the top to 0 at the bottom. Going to the end must move the
    // content by exactly the height that does not fit in the view.
    scroll->set_vertical_position(0.0f);
    d.g.frames(1);
    EXPECT_NEAR(content->anchored_position().y - top.y, content->size_delta().y - room->size_delta().y, 1.0f)
        << "scrolled to the end, the last line shows";

    // The next mail is read from its top.
    d.g.world->service<EventSystem>().set_selected(d.row(2));
    d.row(2)->get<Button>()->click();
    d.g.frames(2);
    EXPECT_FLOAT_EQ(scroll->normalized_position().y, 1.0f);
    EXPECT_FLOAT_EQ(content->size_delta().y, room->size_delta().y) << "a short mail needs no more room";
}

}  // namespace
}  // namespace vb::test
