/*
 * Checks the timing of the instruction panel, the toast and the marker by stepping a simulated
 * world and sampling it at chosen moments. A test calls start() to mark time zero, triggers a
 * message, then calls at() with rising times and compares panel height, letters shown, visibility
 * and the number of typing sounds. The panel rests at y 200 when up and 35 when down. Sample times
 * sit just beside the moments when a phase begins or ends, so changing a duration in Instruction
 * means moving them.
 */
#include <gtest/gtest.h>

#include "core/SavedKeys.h"
#include "engine/ads/house_ad_service.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "instruction_fixture.h"
#include "ui/SoundManager.h"

namespace {

using vb::test::GameWorld;
using vb::test::Guidance;

const std::string kMsg = "Pick Pc From Table 'B'";

// The order of the members matters: the guidance is built from the world inside g, so g has to
// come first.
struct Fixture {
    GameWorld g;
    Guidance ui = vb::test::make_guidance(*g.world);
    SoundManager* sound = nullptr;
    double t0 = 0.0;

    Fixture() {
        vb::World::BuildScope build(*g.world);
        vb::Node& n = g.world->create_node("SoundManager");
        sound = &n.add<SoundManager>();
        // typing() finds the source by this node name, so the two must stay the same.
        vb::Node& src = g.world->create_node("_TextType", &n);
        auto& a = src.add<vb::AudioSource>();
        a.set_clip(vb::make_clip("TextTypeSound"));
        sound->_TextType = &a;
    }
    // Counts every start since the world was made; start() does not reset it.
    int typing() { return g.world->service<vb::Audio>().null_backend().starts_of_source_named("_TextType"); }
    // Call it again to time a second phase from zero, as the tests with a replay or an ad card do.
    void start() { t0 = g.world->time().now; }
    // Runs frames until `t` seconds after start().
    void at(double t) {
        while (g.world->time().now < t0 + t - 1e-6) g.world->step(1.0 / 60.0);
    }
};

TEST(InstructionTest, RegistersAndLooksUpItsPartsAtCreation) {
    Fixture f;
    EXPECT_EQ(Instruction::instance, f.ui.guide);
    EXPECT_EQ(f.ui.guide->InstructionTxt.get(), f.ui.text);
    EXPECT_EQ(f.ui.guide->OnOffbtn.get(), f.ui.on_off);
    EXPECT_EQ(f.ui.guide->InstructionPnlRect.get(), f.ui.rect);
    EXPECT_EQ(f.ui.guide->ToastTxt.get(), f.ui.toast_text);
    EXPECT_EQ(f.ui.guide->ToastImg.get(), f.ui.toast_img);
    f.g.world->destroy(f.ui.guide->node());
    // A frame is run so that the destruction has been carried out before the static pointer is
    // checked.
    f.g.frames(1);
    EXPECT_EQ(Instruction::instance, nullptr);
}

// One instruction with nothing else going on, as a table of moments after the call.
TEST(InstructionTest, TimelineOfOneInstruction) {
    Fixture f;
    // Old text and a visible button are put in place first, so the checks right after the call
    // prove that it clears one and hides the other at once, before any frame.
    f.ui.text->set_text("old");
    f.ui.on_off->set_active(true);
    f.start();
    f.ui.guide->Set_Instruction(kMsg, false);
    EXPECT_EQ(f.typing(), 1);
    EXPECT_EQ(f.ui.text->text(), "");
    EXPECT_FALSE(f.ui.on_off->active_self());

    // What to expect at time t. Ranges cover values in motion; equal bounds demand an exact value.
    struct Row {
        double t;
        float y_min, y_max;
        int shown_min, shown_max;
        bool on_off;
    };
    // The message has 22 letters typed over the 2 s from 0.7 to 2.7. At 1.7 half the time is gone,
    // so 11 are due and 10 to 12 are accepted.
    const int n = static_cast<int>(kMsg.size());
    const Row rows[] = {
        {0.5, 36.0f, 199.0f, 0, 0, false},  // sliding down, nothing typed yet
        {0.69, 35.0f, 120.0f, 0, 0, false},
        {1.02, 35.0f, 35.0f, 1, 4, false},  // down; typing since 0.7
        {1.7, 35.0f, 35.0f, n / 2 - 1, n / 2 + 1, false},
        {2.72, 35.0f, 35.0f, n, n, false},   // complete
        {4.68, 35.0f, 35.0f, n, n, false},   // held
        {5.2, 36.0f, 199.0f, n, n, false},   // going up
        {5.72, 200.0f, 200.0f, n, n, true},  // up, the on/off button back
    };
    for (const Row& r : rows) {
        f.at(r.t);
        EXPECT_GE(f.ui.y(), r.y_min) << "at " << r.t;
        EXPECT_LE(f.ui.y(), r.y_max) << "at " << r.t;
        const int shown = static_cast<int>(f.ui.text->text().size());
        EXPECT_GE(shown, r.shown_min) << "at " << r.t;
        EXPECT_LE(shown, r.shown_max) << "at " << r.t;
        // Whatever is shown must be the beginning of the message, which a count of letters alone
        // would not prove.
        EXPECT_EQ(kMsg.substr(0, shown), f.ui.text->text()) << "at " << r.t;
        EXPECT_EQ(f.ui.on_off->active_self(), r.on_off) << "at " << r.t;
    }
    // The sound starts once for the whole reveal, not once per letter.
    EXPECT_EQ(f.typing(), 1);
}

// With no letters to type, the panel must still come down, wait and go up on the usual schedule,
// and the sound still starts.
TEST(InstructionTest, EmptyMessageRunsTheWholeTimeline) {
    Fixture f;
    f.start();
    f.ui.guide->Set_Instruction("", false);
    EXPECT_EQ(f.typing(), 1);
    f.at(1.05);
    EXPECT_FLOAT_EQ(f.ui.y(), 35.0f);
    f.at(5.75);
    EXPECT_FLOAT_EQ(f.ui.y(), 200.0f);
    EXPECT_TRUE(f.ui.on_off->active_self());
    EXPECT_EQ(f.ui.text->text(), "");
}

// The saved switch drops instructions nobody asked for, and only those.
TEST(InstructionTest, SwitchedOffDropsUnaskedInstructions) {
    struct Row {
        int saved;
        bool clicked;
        bool shown;
    };
    // An instruction is dropped when the saved value is not 0 and nobody clicked for it. The 7
    // shows that any nonzero value tried here acts like 1, and is stored unchanged.
    const Row rows[] = {{0, false, true}, {1, false, false}, {1, true, true}, {7, false, false}, {0, true, true}};
    for (const Row& r : rows) {
        // A new world per row keeps the sound count, the panel and the saved value of one row out
        // of the next.
        Fixture f;
        Instruction::setisInstruction(r.saved);
        EXPECT_EQ(f.g.store.get_int(SavedKeys::isInstruction), r.saved);
        EXPECT_EQ(Instruction::isInstruction(), r.saved);
        f.ui.text->set_text("before");
        f.start();
        f.ui.guide->Set_Instruction(kMsg, r.clicked);
        // At 3.0 the typing is over (2.7) and the close has not begun (4.7), so a shown message is
        // complete with the panel down.
        f.at(3.0);
        EXPECT_EQ(f.typing(), r.shown ? 1 : 0) << r.saved << " " << r.clicked;
        EXPECT_EQ(f.ui.text->text(), r.shown ? kMsg : "before");
        EXPECT_FLOAT_EQ(f.ui.y(), r.shown ? 35.0f : 200.0f);
    }
}

// A second instruction does not cancel the first: the first's close lifts the panel while the
// second is still held, and the second's close comes 2 s after its own reveal.
// A newer message owns the panel: the earlier one's close never lifts it early.
TEST(InstructionTest, ANewerInstructionKeepsItsFullTime) {
    Fixture f;
    const std::string second = "Place PC on Table 'C'";
    f.start();
    f.ui.guide->Set_Instruction(kMsg, false);
    f.at(1.0);
    f.ui.guide->Set_Instruction(second, false);
    EXPECT_EQ(f.typing(), 2);
    f.at(2.0);
    // The second message began at 1.0 and types from 1.7, so about 3 of its 21 letters are due.
    // The first reveal, had it gone on, would have some 14 letters up by now, more than the 10
    // allowed.
    EXPECT_LE(f.ui.text->text().size(), second.size() / 2) << "the first reveal no longer writes";
    f.at(3.75);
    EXPECT_EQ(f.ui.text->text(), second);
    f.at(5.65);  // the first message would have closed at 4.7
    EXPECT_FLOAT_EQ(f.ui.y(), 35.0f);
    EXPECT_FALSE(f.ui.on_off->active_self());
    f.at(6.72);  // the second close begins at 5.7
    EXPECT_GT(f.ui.y(), 35.0f);
    f.at(6.75);
    EXPECT_NEAR(f.ui.y(), 200.0f, 0.1f);
    EXPECT_TRUE(f.ui.on_off->active_self());
    EXPECT_EQ(f.ui.text->text(), second);
}

TEST(InstructionTest, ShowInstructionBringsBackTheLastTextForItsFullTime) {
    Fixture f;
    f.start();
    f.ui.guide->Set_Instruction(kMsg, false);
    // By 6.0 the first showing is over and the panel is up again, so the replay starts from rest.
    f.at(6.0);
    f.start();
    f.ui.guide->showInstruction();
    EXPECT_FALSE(f.ui.on_off->active_self());
    struct Row {
        double t;
        float y_min, y_max;
        bool on_off;
    };
    const Row rows[] = {{1.02, 35.0f, 35.0f, false},
                        {4.68, 35.0f, 35.0f, false},
                        {5.2, 36.0f, 199.0f, false},
                        {5.72, 200.0f, 200.0f, true}};
    for (const Row& r : rows) {
        f.at(r.t);
        EXPECT_GE(f.ui.y(), r.y_min) << r.t;
        EXPECT_LE(f.ui.y(), r.y_max) << r.t;
        EXPECT_EQ(f.ui.on_off->active_self(), r.on_off) << r.t;
        // The text is whole from the first sample, since a replay slides the panel without typing;
        // the sound count below stays at 1 for the same reason.
        EXPECT_EQ(f.ui.text->text(), kMsg);
    }
    EXPECT_EQ(f.typing(), 1);
}

// What an ad card covers is shown when it closes: a message sent under it, and one that was down
// when it came.
TEST(InstructionTest, AnInstructionUnderAnAdCardWaitsForTheCard) {
    // Runs both orders: false sends the message while the card is up, true sends it just before
    // the card appears.
    for (const bool before_the_card : {false, true}) {
        Fixture f;
        auto& ads = f.g.world->service<vb::HouseAdService>();
        f.start();
        if (before_the_card) f.ui.guide->Set_Instruction(kMsg, false);
        ads.show_interstitial();
        ASSERT_TRUE(ads.showing());
        if (!before_the_card) f.ui.guide->Set_Instruction(kMsg, false);
        // World time has to keep moving under the card, or this wait would not end.
        f.at(ads.close_delay() + 1.0);
        // A message sent before the card has already started its sound once; one sent under the
        // card has not.
        const int typed = before_the_card ? 1 : 0;
        EXPECT_EQ(f.typing(), typed) << "nothing is typed under the card";
        ads.close();
        // Time zero moves to the closing of the card, and the usual schedule runs from there: no
        // letters yet at 0.1, still down at 4.6, up again by 5.8.
        f.start();
        f.at(0.1);
        EXPECT_EQ(f.typing(), typed + 1) << before_the_card;
        EXPECT_EQ(f.ui.text->text(), "") << "typed again from the start";
        f.at(4.6);
        EXPECT_EQ(f.ui.text->text(), kMsg);
        EXPECT_FLOAT_EQ(f.ui.y(), 35.0f) << before_the_card;
        f.at(5.8);
        EXPECT_FLOAT_EQ(f.ui.y(), 200.0f) << before_the_card;
    }
}

TEST(ToastTest, TimelineOfOneToast) {
    Fixture f;
    const std::string msg = " Ad not Available";
    f.start();
    f.ui.guide->Set_Toast(msg);
    EXPECT_EQ(f.typing(), 1);
    EXPECT_TRUE(f.ui.toast->active_self());
    struct Row {
        double t;
        int shown_min, shown_max;
        float a_min, a_max;
        bool visible;
    };
    // Of the 17 characters, the leading space included, 7 to 9 are accepted at 1.5, halfway
    // through typing from 0.5 to 2.5. Unlike the panel, the toast is visible at once and leaves by
    // fading.
    const int n = static_cast<int>(msg.size());
    const Row rows[] = {
        {0.48, 0, 0, 1.0f, 1.0f, true},  {1.5, n / 2 - 1, n / 2 + 1, 1.0f, 1.0f, true},
        {2.52, n, n, 1.0f, 1.0f, true},  {4.48, n, n, 1.0f, 1.0f, true},
        {4.9, n, n, 0.01f, 0.99f, true},  // fading
        {5.32, n, n, 0.0f, 0.0f, false},
    };
    for (const Row& r : rows) {
        f.at(r.t);
        const int shown = static_cast<int>(f.ui.toast_text->text().size());
        EXPECT_GE(shown, r.shown_min) << r.t;
        EXPECT_LE(shown, r.shown_max) << r.t;
        EXPECT_GE(f.ui.toast_img->alpha(), r.a_min) << r.t;
        EXPECT_LE(f.ui.toast_img->alpha(), r.a_max) << r.t;
        EXPECT_EQ(f.ui.toast->active_self(), r.visible) << r.t;
    }
}

TEST(ToastTest, ANewToastStartsOpaqueAndKeepsItsFullTime) {
    Fixture f;
    f.start();
    f.ui.guide->Set_Toast("first");
    f.at(4.9);
    // The second toast has to arrive in the middle of a fade; without this the test could pass
    // while checking nothing.
    ASSERT_LT(f.ui.toast_img->alpha(), 1.0f);
    f.ui.guide->Set_Toast("second");
    EXPECT_EQ(f.ui.toast_img->color(), vb::Vec4(1.0f));
    EXPECT_EQ(f.ui.toast_text->text(), "");
    // Just past the moment the first toast would have vanished, as the timeline above has it gone
    // by 5.32.
    f.at(5.34);
    EXPECT_TRUE(f.ui.toast->active_self()) << "the first fade's end leaves the second toast";
    EXPECT_FLOAT_EQ(f.ui.toast_img->alpha(), 1.0f);
    // The second toast's times count from its own call at 4.9: still opaque 4.4 s later, gone
    // after 5.35 s.
    f.at(4.9 + 4.4);
    EXPECT_EQ(f.ui.toast_text->text(), "second");
    EXPECT_FLOAT_EQ(f.ui.toast_img->alpha(), 1.0f);
    f.at(4.9 + 5.35);
    EXPECT_FALSE(f.ui.toast->active_self());
}

TEST(MarkerTest, MovesToTheLastSpotAskedAndStaysShown) {
    Fixture f;
    // No frame is stepped in this test, so the marker has to move during the call itself. Going
    // from spot 2 back to 0 shows that the order of the spots does not matter.
    f.ui.guide->ActiveParticle(2);
    EXPECT_EQ(f.ui.marker->position(), f.ui.spots[2]->position());
    f.ui.guide->ActiveParticle(0);
    EXPECT_EQ(f.ui.marker->position(), f.ui.spots[0]->position());
    EXPECT_TRUE(f.ui.marker->active_self());
}

}  // namespace
