/*
 * Plays a pretend job in a window as a chain of tweens, where the end of one stage starts the
 * next. openPnl() grows the window, StartCounting() runs the counters and the bar, and
 * ShowCompletion() swaps to the completion page, types its heading and grows the done button. run_
 * owns these tweens and marks the run as live, so OnComplete() and ClosePnl() stop whatever is
 * pending by dropping it. Callbacks hold a Ref to the component and test it, because they fire
 * long after the call that set them up.
 */
#include "computer/ApplicationWork.h"

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/culture.h"
#include "engine/ui/image.h"
#include "engine/ui/text_catalogue.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_tweens.h"
#include "ui/SoundManager.h"

namespace {

// Slots of statusTxt: these numbers must follow the order in which its labels are filled.
constexpr int kPercent = 4, kFiles = 1, kMinutes = 2, kSeconds = 3, kHeading = 0;
constexpr int kMinMinutes = 1, kMaxMinutes = 14;
constexpr int kMinSeconds = 1, kMaxSeconds = 59;

SoundManager* sound() { return SoundManager::instance; }

void show(const vb::Ref<vb::Node>& node, bool shown) {
    if (node) node->set_active(shown);
}

void write_count(const vb::Ref<vb::TextLabel>& label, int value, std::string_view suffix) {
    if (label) label->set_text(vb::format_grouped(value).append(suffix));
}

}  // namespace

void ApplicationWork::on_created() { LookUp(); }

// Works once, from on_created() or the first openPnl(), whichever comes first. The rest scales
// must be read before a tween touches them: read again mid-growth, a half-grown scale would become
// the size later runs end at.
void ApplicationWork::LookUp() {
    if (looked_up_) return;
    looked_up_ = true;
    vb::Node* pages = node().child(0);
    detailPnl = pages ? pages->child(0) : nullptr;
    completionPnl = pages ? pages->child(1) : nullptr;
    rest_scale_ = node().local_scale();
    if (completionPnl) completion_scale_ = completionPnl->local_scale();
}

void ApplicationWork::openPnl() {
    if (node().active_self()) return;  // already running or waiting for its done button
    LookUp();
    if (statusTxt[kHeading]) statusTxt[kHeading]->set_text(vb::tr(world(), Str));
    node().set_active(true);
    vb::Random& random = world().random();
    // These are only end values for the counters, not real time: with mint 7 and sec 42 the labels
    // climb to 7 and 42 within the same 10 s.
    mint = random.range_inclusive(kMinMinutes, kMaxMinutes);
    sec = random.range_inclusive(kMinSeconds, kMaxSeconds);
    show(detailPnl, true);
    show(completionPnl, false);
    // The counters wait on their start values while the window grows.
    write_count(statusTxt[kPercent], 0, " %");
    write_count(statusTxt[kFiles], Range.x, vb::tr(world(), "work.files"));
    write_count(statusTxt[kMinutes], 0, vb::tr(world(), "work.minutes"));
    write_count(statusTxt[kSeconds], 0, vb::tr(world(), "work.seconds"));

    // The old run goes first so that none of its tweens still moves the window. The rest scale is
    // set before the tween is made, because from() starts it at 0 and ends it at the scale the
    // node has now.
    EndRun();
    run_ = std::make_unique<vb::Lifetime>();
    node().set_local_scale(rest_scale_);
    const vb::Ref<ApplicationWork> self(this);
    world().service<vb::Tweens>().scale(node(), 0.0f, kOpenTime).from().owned_by(*run_).on_complete([self] {
        if (ApplicationWork* app = self.get()) app->StartCounting();
    });
}

void ApplicationWork::StartCounting() {
    if (!run_) return;
    const vb::Lifetime& run = *run_;
    if (vb::TextLabel* percent = statusTxt[kPercent].get())
        vb::ui_tweens::counter(*percent, 0, 100, kCountTime, " %").owned_by(run);
    if (SoundManager* s = sound()) s->_AntivrousScanSound();

    const vb::Ref<ApplicationWork> self(this);
    auto complete = [self] {
        ApplicationWork* app = self.get();
        if (!app) return;
        app->ShowCompletion();
        if (vb::Image* bar = app->FillImg.get()) bar->set_fill_amount(0.0f);
    };
    // The bar's tween carries the completion callback; the counters share kCountTime and so end
    // with it.
    if (vb::Image* bar = FillImg.get()) {
        vb::ui_tweens::fill(*bar, 1.0f, kCountTime).owned_by(run).on_complete(complete);
    } else {  // no bar to watch: the run still ends on time
        world()
            .service<vb::Tweens>()
            .progress(
                kCountTime, [](float) {}, run)
            .on_complete(complete);
    }

    if (vb::TextLabel* files = statusTxt[kFiles].get())
        vb::ui_tweens::counter(*files, Range.x, Range.y, kCountTime, vb::tr(world(), "work.files")).owned_by(run);
    if (vb::TextLabel* minutes = statusTxt[kMinutes].get())
        vb::ui_tweens::counter(*minutes, 0, mint, kCountTime, vb::tr(world(), "work.minutes")).owned_by(run);
    if (vb::TextLabel* seconds = statusTxt[kSeconds].get())
        vb::ui_tweens::counter(*seconds, 0, sec, kCountTime, vb::tr(world(), "work.seconds")).owned_by(run);
}

void ApplicationWork::ShowCompletion() {
    if (!run_) return;
    if (SoundManager* s = sound()) s->_PanelOpenSound();
    show(detailPnl, false);
    show(completionPnl, true);
    if (statusTxt[kHeading]) statusTxt[kHeading]->set_text("");
    vb::Node* page = completionPnl.get();
    if (!page) return;
    page->set_local_scale(completion_scale_);
    const vb::Ref<ApplicationWork> self(this);
    world().service<vb::Tweens>().scale(*page, 0.0f, kCompletionTime).from().owned_by(*run_).on_complete([self] {
        ApplicationWork* app = self.get();
        if (!app || !app->run_) return;
        if (SoundManager* s = sound()) s->TextTypeSound();
        if (vb::TextLabel* heading = app->statusTxt[kHeading].get())
            vb::ui_tweens::reveal(*heading, vb::tr(app->world(), "work.completed"), kTypeTime).owned_by(*app->run_);
        // The delay counts from the end of the page's growth: the heading is typed by 1 s, the
        // button starts at 2 s and is full size at 3 s. That is 14.5 s after opening (0.5 + 10 + 1
        // + 3).
        if (vb::Node* done = app->DoneBtn.get())
            app->world()
                .service<vb::Tweens>()
                .scale(*done, vb::Vec3(1.0f), kDoneGrowTime)
                .delay(kDoneDelay)
                .ease(vb::Ease::InOutBack)
                .owned_by(*app->run_);
    });
}

void ApplicationWork::OnComplete() {
    if (SoundManager* s = sound()) s->ClickBtnSound();
    // Back to 0, since the next run grows the button from whatever scale it finds.
    if (DoneBtn) DoneBtn->set_local_scale(vb::Vec3(0.0f));
    show(completionPnl, false);
    node().set_active(false);
    EndRun();
}

void ApplicationWork::ClosePnl() {
    if (SoundManager* s = sound()) s->ClickBtnSound();
    // The tweens are dropped before anything is put back, or one still running could move it
    // again.
    EndRun();
    // Whatever the run had moved goes back to where a finished run leaves it.
    node().set_local_scale(rest_scale_);
    if (completionPnl) completionPnl->set_local_scale(completion_scale_);
    if (FillImg) FillImg->set_fill_amount(0.0f);
    if (DoneBtn) DoneBtn->set_local_scale(vb::Vec3(0.0f));
    show(completionPnl, false);
    node().set_active(false);
}

void ApplicationWork::EndRun() { run_.reset(); }
