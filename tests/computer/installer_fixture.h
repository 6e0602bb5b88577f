/*
 * Builds an installer wizard inside a test world, connects its toggle and buttons to the wizard's
 * own methods, and registers its root with the workshop's game manager. The root is left inactive,
 * so a test first calls power_up, then to_progress to pass the terms page, and from there advances
 * time and reads the widgets through the stored pointers. Those pointers refer to nodes in the
 * world that the workshop member holds, so they are valid no longer than the fixture itself.
 */
#pragma once
// The installer wizard on its own: six pages, the terms toggle and its advance button, a progress
// list of `items` lines (percentage text, spinner, mark), the loading spinner, bar and
// percentage, the finish and closing texts, the exit panel; beside it the workshop it hands the
// floor back to, with a dollar bar.
#include <string>

#include "computer/Window_Manager.h"
#include "engine/scene3d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "workshop/workshop_fixture.h"

namespace vb::test {

// The button and toggle handlers capture this, so an Installer must stay where it was constructed;
// a copy would leave them calling through the old object.
struct Installer {
    Workshop w;
    Window_Manager* wizard = nullptr;
    Node* root = nullptr;
    Node* pages[6] = {};
    Button* next = nullptr;
    Toggle* accept = nullptr;
    Node* texts = nullptr;
    Node* spinners = nullptr;
    Node* marks = nullptr;
    Node* loading_spinner = nullptr;
    Image* bar = nullptr;
    TextLabel* percent = nullptr;
    TextLabel* display[2] = {};
    Button* finish = nullptr;
    TextLabel* screen[2] = {};
    Node* exit_panel = nullptr;
    Node* dollar_bar = nullptr;

    // The items argument sets the length of the text, spinner and mark lists together, because
    // line i of the progress page is made of child i of each.
    explicit Installer(int items = 3) {
        World& world = *w.g.world;
        World::BuildScope build(world);
        w.camera->add<Camera>();
        // Dereferences SoundManager::instance, so it relies on the workshop member having been
        // constructed already.
        add_typing_sound();
        dollar_bar = &world.create_node("OnClickDollarBar");
        w.gm->DollarTxt = &dollar_bar->add_child("DollarTxt").add<TextLabel>();

        root = &world.create_node("windowSoftware");
        root->set_local_scale(Vec3(0.5f));
        wizard = &root->add<Window_Manager>();
        for (int i = 0; i < 6; ++i) {
            pages[i] = &root->add_child(std::to_string(i));
            pages[i]->set_active(false);
            // The order of insertion is the page number: index i here matches pages[i] and what
            // shown_page returns.
            wizard->windowPnl.emplace_back(pages[i]);
        }
        next = &pages[1]->add_child("NextBtn").add<Button>();
        // The advance button starts disabled, which is the state the terms page needs before the
        // toggle is turned on.
        next->set_interactable(false);
        Node& toggle = pages[1]->add_child("ToggleCheck");
        accept = &toggle.add<Toggle>();
        accept->set_checkmark(&toggle.add_child("Checkmark"));
        accept->set_is_on_without_notify(false);
        // The new value is dropped because _FollowTermCondition takes no argument; the handler
        // merely tells the wizard that the toggle changed.
        accept->on_value_changed().add(*wizard, [this](bool) { wizard->_FollowTermCondition(); });
        next->on_click().add(*wizard, [this] { wizard->_NextPnl(); });

        texts = &pages[2]->add_child("texts");
        spinners = &pages[2]->add_child("rotator");
        marks = &pages[2]->add_child("Complete");
        for (int i = 0; i < items; ++i) {
            texts->add_child(std::to_string(i)).add<TextLabel>();
            // Spinners and marks start hidden while the text lines start active, so any that show
            // up later were switched on during the run.
            spinners->add_child(std::to_string(i)).set_active(false);
            marks->add_child(std::to_string(i)).set_active(false);
        }

        loading_spinner = &pages[3]->add_child("rotateObject");
        bar = &pages[3]->add_child("fillBar").add<Image>();
        percent = &pages[3]->add_child("fillTxt").add<TextLabel>();
        for (int i = 0; i < 2; ++i) {
            display[i] = &pages[4]->add_child("Display" + std::to_string(i)).add<TextLabel>("Installation complete");
            screen[i] = &pages[5]->add_child("Screen" + std::to_string(i)).add<TextLabel>("Setting things up");
            wizard->displayTxt.emplace_back(display[i]);
            wizard->screenTxt.emplace_back(screen[i]);
        }
        // Of each pair just the second text is active at the start, so a switch between the two
        // can be seen in both directions.
        display[0]->node().set_active(false);
        screen[0]->node().set_active(false);
        finish = &pages[4]->add_child("FinishBtn").add<Button>();
        finish->on_click().add(*wizard, [this] { wizard->_NextPnl(); });
        exit_panel = &root->add_child("WindowExitPnl");
        exit_panel->set_active(false);

        // The wizard receives its references while still inside the constructor, before a test can
        // show the root and set the wizard going.
        wizard->NextBtn = next;
        wizard->ToggleCheck = accept;
        wizard->texts = texts;
        wizard->rotator = spinners;
        wizard->Complete = marks;
        wizard->rotateObject = loading_spinner;
        wizard->fillBar = bar;
        wizard->fillTxt = percent;
        wizard->FinishBtn = finish;
        wizard->WindowExitPnl = exit_panel;
        root->set_active(false);
        w.gm->windowSoftware = root;
    }

    // The node name matters: typing() counts sound starts by the source name _TextType, so the two
    // must be changed together.
    void add_typing_sound() {
        auto& src = SoundManager::instance->node().add_child("_TextType").add<AudioSource>();
        src.set_clip(make_clip("TextTypeSound"));
        SoundManager::instance->_TextType = &src;
    }

    // The repaired PC's power button, as the player presses it.
    void power_up() {
        // Gives the newly built world one frame before the button is pressed.
        w.g.frames(1);
        w.gm->_ONClickWindowInsatallBtn();
    }
    int typing() { return w.g.world->service<Audio>().null_backend().starts_of_source_named("_TextType"); }
    // Which page is shown, -1 for none, -2 for more than one.
    int shown_page() const {
        int shown = -1;
        for (int i = 0; i < 6; ++i) {
            // Looks at the page's own flag and not at its parents, so the answer does not depend
            // on whether the root is shown.
            if (!pages[i]->active_self()) continue;
            if (shown != -1) return -2;
            shown = i;
        }
        return shown;
    }
    // Uses the notifying setter, unlike the constructor, because the wizard has to hear of the
    // change through on_value_changed.
    void accept_terms() { accept->set_is_on(true); }
    // From page 0 to the first line of the progress list.
    void to_progress() {
        wizard->_NextPnl();
        accept_terms();
        next->click();
    }
};

}  // namespace vb::test
