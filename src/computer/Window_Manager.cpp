/*
 * Runs the installer as a chain of timed steps: a step starts a tween whose end calls the next
 * step, turns the page through _NextPnl or unlocks a button. pnlIndx holds the page to show next
 * and txtIndx the item being counted. StartRun puts both back to 0 on each enable, and EndOfRun or
 * _OnClickYes switches the node off again. The tweens hang on run_, so EndRunSteps has to come
 * before a reset, or a step of the old run could still change what was just set.
 */
#include "computer/Window_Manager.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_catalogue.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_tweens.h"
#include "ui/Instruction.h"
#include "ui/SoundManager.h"
#include "workshop/GameManager.h"

namespace {

constexpr const char* kWelcome = "installer.welcome";  // text ids
constexpr const char* kClosing = "installer.closing";
constexpr const char* kPickThePc = "instruction.pick_the_pc";
// Held in strings rather than literals: GCC 12 misreads short literal copies (-Wrestrict).
const std::string kCleared = " ";
const std::string kEmpty;

void click_sound() {
    if (SoundManager::instance) SoundManager::instance->ClickBtnSound();
}

void typing_sound() {
    if (SoundManager::instance) SoundManager::instance->TextTypeSound();
}

void set_active(vb::Node* node, bool active) {
    if (node) node->set_active(active);
}

// Gives null when the list is too short, so a page with missing labels skips its animation instead
// of reading past the end.
vb::TextLabel* at(const std::vector<vb::Ref<vb::TextLabel>>& labels, std::size_t i) {
    return i < labels.size() ? labels[i].get() : nullptr;
}

// A negative index is turned away before the cast, which would make it a huge unsigned number.
vb::TextLabel* item_label(const vb::Node* items, int i) {
    const vb::Node* item = items && i >= 0 ? items->child(static_cast<std::size_t>(i)) : nullptr;
    return item ? item->get_in_children<vb::TextLabel>(true) : nullptr;
}

}  // namespace

void Window_Manager::on_enabled() {
    // The first enable records what later runs must restore, before any tween or counter has
    // changed it.
    if (!started_) {
        started_ = true;
        if (vb::Camera* camera = vb::Camera::main(world())) GM = camera->node().get<GameManager>();
        shownScale_ = node().local_scale();
        if (vb::Node* items = texts.get()) {
            for (std::size_t i = 0; i < items->child_count(); ++i) {
                vb::TextLabel* label = item_label(items, static_cast<int>(i));
                // An item without a label still adds an empty entry, so itemTexts_ keeps the same
                // indices as the children of texts.
                itemTexts_.push_back(label ? label->text() : std::string());
            }
        }
    }
    StartRun();
}

// Each run plays the installation from its first page, whatever the last run left behind.
void Window_Manager::StartRun() {
    EndRunSteps();
    pnlIndx = 0;
    txtIndx = 0;
    for (const vb::Ref<vb::Node>& page : windowPnl) set_active(page.get(), false);
    set_active(WindowExitPnl.get(), false);
    if (vb::Node* items = texts.get()) {
        for (std::size_t i = 0; i < items->child_count(); ++i) {
            // Passing false also shows the completion mark, so the next line hides it again: a run
            // starts with neither spinner nor mark visible.
            activateObj(static_cast<int>(i), false);
            set_active(Complete ? Complete->child(i) : nullptr, false);
            // The counter overwrote these texts in the last run. The size test covers items added
            // after the texts were recorded.
            if (vb::TextLabel* label = item_label(items, static_cast<int>(i)); label && i < itemTexts_.size())
                label->set_text(itemTexts_[i]);
        }
    }

    // Set before the tween starts, because a run stopped during its growth would leave the node at
    // some scale in between.
    node().set_local_scale(shownScale_);
    world().service<vb::Tweens>().scale(node(), 1.0f, kScaleInTime).ease(vb::Ease::InOutBack).owned_by(*run_);
    _NextPnl();
    ShowDollarBar(false);
}

// The lifetime is replaced as soon as it ends, so run_ is never null for the steps that
// dereference it. cancel_invokes is needed as well: the closing delay in _WindowComplete is an
// invoke and does not hang on run_.
void Window_Manager::EndRunSteps() {
    if (run_) run_->end();
    run_ = std::make_unique<vb::Lifetime>();
    cancel_invokes();
}

vb::Node* Window_Manager::Page(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= windowPnl.size()) return nullptr;
    return windowPnl[static_cast<std::size_t>(i)].get();
}

// The bar is the parent node of the balance text, so it is reached through that label.
void Window_Manager::ShowDollarBar(bool shown) {
    GameManager* gm = GM.get();
    vb::TextLabel* balance = gm ? gm->DollarTxt.get() : nullptr;
    if (balance) set_active(balance->node().parent(), shown);
}

// pnlIndx is one ahead of the page on screen. With page 1 showing it is 2, so a call hides page 1,
// shows page 2, moves pnlIndx to 3 and starts the item list. Pages 2, 3 and 5 call this themselves
// when their animation is over; pages 0, 1 and 4 wait for a call from outside.
void Window_Manager::_NextPnl() {
    click_sound();
    switch (pnlIndx) {
        case 0:
            set_active(Page(0), true);
            pnlIndx = 1;
            break;
        case 1:
            // The terms page opens unaccepted; _FollowTermCondition enables the button again once
            // the toggle is on.
            if (vb::Button* next = NextBtn.get()) next->set_interactable(false);
            if (vb::Toggle* accept = ToggleCheck.get()) accept->set_is_on(false);
            _ActiveHidePnl();
            break;
        case 2:
            // The page must turn first: with no items _Percentage calls _NextPnl at once, and with
            // pnlIndx still at 2 that would lead back here without end.
            _ActiveHidePnl();
            _Percentage();
            break;
        case 3:
            _ActiveHidePnl();
            _GettingReady();
            break;
        case 4:
            _ActiveHidePnl();
            _InstallationFinished();
            break;
        case 5:
            _WindowComplete();
            _ActiveHidePnl();
            break;
        default:
            EndOfRun();
            break;
    }
}

// The increment comes last because both lines above read the old value. A page that is absent is
// skipped, yet the index still moves on.
void Window_Manager::_ActiveHidePnl() {
    set_active(Page(pnlIndx - 1), false);
    set_active(Page(pnlIndx), true);
    ++pnlIndx;
}

void Window_Manager::_FollowTermCondition() {
    click_sound();
    const vb::Toggle* accept = ToggleCheck.get();
    // A missing toggle counts as not accepted.
    if (vb::Button* next = NextBtn.get()) next->set_interactable(accept && accept->is_on());
}

void Window_Manager::_InstallingOS() { _Percentage(); }

// Handles one item per call. The end of its count swaps the spinner for the mark, raises txtIndx
// and calls again, so four items take 4 x 3 = 12 seconds, and the fifth call turns the page.
void Window_Manager::_Percentage() {
    const int items = texts ? static_cast<int>(texts->child_count()) : 0;
    if (txtIndx >= items) {
        _NextPnl();
        return;
    }
    activateObj(txtIndx, true);
    vb::TextLabel* label = item_label(texts.get(), txtIndx);
    if (!label) return;
    vb::ui_tweens::counter(*label, 0, 100, kItemTime, " %", true).owned_by(*run_).on_complete([this] {
        activateObj(txtIndx, false);
        ++txtIndx;
        _Percentage();
    });
}

// Spinner and mark of an item are opposites: true shows the spinner and hides the mark, false does
// the reverse.
void Window_Manager::activateObj(int i, bool status) {
    if (i < 0) return;
    const auto k = static_cast<std::size_t>(i);
    set_active(rotator ? rotator->child(k) : nullptr, status);
    set_active(Complete ? Complete->child(k) : nullptr, !status);
}

// Bar, spinner and percentage run side by side for the same 5 seconds, and only the end of the
// percentage count turns the page.
void Window_Manager::_GettingReady() {
    if (vb::Image* bar = fillBar.get()) {
        bar->set_fill_amount(0.0f);
        vb::ui_tweens::fill(*bar, 1.0f, kLoadingTime).owned_by(*run_);
    }
    if (vb::Node* spinner = rotateObject.get()) {
        spinner->set_euler({0.0f, 0.0f, kLoadingStartZ});
        // The end angle adds the rotation's quaternion z (not an angle), as the installer always has.
        const float z = spinner->rotation().z;
        world().service<vb::Tweens>().rotate(*spinner, {0.0f, 0.0f, 359.0f + z}, kLoadingTime).owned_by(*run_);
    }
    if (vb::TextLabel* percent = fillTxt.get()) {
        vb::ui_tweens::counter(*percent, 0, 100, kLoadingTime, " %", true).owned_by(*run_).on_complete([this] {
            _NextPnl();
        });
    }
}

// The heading takes 2 seconds to fade in and is then hidden; the welcome waits 1 second and types
// for 2. The finish button therefore unlocks about 5 seconds after the page opens.
void Window_Manager::_InstallationFinished() {
    vb::TextLabel* heading = at(displayTxt, 0);
    vb::TextLabel* welcome = at(displayTxt, 1);
    if (welcome) welcome->set_text(kCleared);
    if (heading) heading->node().set_active(true);
    if (vb::Button* finish = FinishBtn.get()) finish->set_interactable(false);
    if (!heading || !welcome) return;
    // The callbacks run long after this call returns, so they hold Refs and test them: a raw
    // pointer could outlive its label.
    vb::Ref<vb::TextLabel> heading_ref(heading), welcome_ref(welcome);
    vb::ui_tweens::fade(*heading, 0.0f, kFadeTime)
        .from()
        .ease(vb::Ease::InOutBounce)
        .owned_by(*run_)
        .on_complete([this, heading_ref, welcome_ref] {
            if (heading_ref) heading_ref->node().set_active(false);
            if (!welcome_ref) return;
            vb::ui_tweens::reveal(*welcome_ref, vb::tr(world(), kWelcome), kTypeTime)
                .delay(kTypeDelay)
                .owned_by(*run_)
                .on_start(typing_sound)
                .on_complete([this] {
                    if (vb::Button* finish = FinishBtn.get()) finish->set_interactable(true);
                });
        });
}

// Plays like _InstallationFinished but needs no button: 2 seconds of fade, 1 of delay, 2 of typing
// and 2 of waiting, then _NextPnl finds pnlIndx at 6 and ends the run.
void Window_Manager::_WindowComplete() {
    vb::TextLabel* heading = at(screenTxt, 0);
    vb::TextLabel* message = at(screenTxt, 1);
    if (message) message->set_text(kEmpty);
    if (heading) heading->node().set_active(true);
    if (!heading || !message) return;
    vb::Ref<vb::TextLabel> heading_ref(heading), message_ref(message);
    vb::ui_tweens::fade(*heading, 0.0f, kFadeTime)
        .from()
        .ease(vb::Ease::InOutBounce)
        .owned_by(*run_)
        .on_complete([this, heading_ref, message_ref] {
            if (heading_ref) heading_ref->node().set_active(false);
            if (!message_ref) return;
            vb::ui_tweens::reveal(*message_ref, vb::tr(world(), kClosing), kTypeTime)
                .delay(kTypeDelay)
                .owned_by(*run_)
                .on_start(typing_sound)
                .on_complete([this] { invoke_after(kCloseDelay, [this] { _NextPnl(); }); });
        });
}

void Window_Manager::EndOfRun() {
    pnlIndx = 0;
    set_active(Page(0), true);
    set_active(Page(5), false);
    if (Instruction::instance) Instruction::instance->Set_Instruction(vb::tr(world(), kPickThePc), false);
    if (GameManager* gm = GM.get()) gm->_CloseScreenBtn();
    ShowDollarBar(true);
    node().set_active(false);
}

void Window_Manager::_ActiveExitPnl() { set_active(WindowExitPnl.get(), true); }

void Window_Manager::_OnClickNo() { set_active(WindowExitPnl.get(), false); }

// Leaving early ends the run's steps, so nothing of it advances the hidden wizard later, and
// gives the balance back to the screen as the end of a run does.
void Window_Manager::_OnClickYes() {
    pnlIndx = 0;
    set_active(WindowExitPnl.get(), false);
    EndRunSteps();
    ShowDollarBar(true);
    node().set_active(false);
    if (GameManager* gm = GM.get()) gm->_CloseScreenBtn();
}
