/*
 * Shows a small panel that says whether the last write of progress succeeded, then hides it after
 * a time that is longer for a failure. Callers use the static AfterProgressWrite, which does
 * nothing while no SaveMark is enabled.
 */
#include "ui/SaveMark.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"

SaveMark* SaveMark::instance = nullptr;

namespace {
constexpr float kSavedWidth = 150.0f, kSavedHeight = 44.0f;
constexpr float kFailureWidth = 560.0f, kFailureHeight = 84.0f;
}  // namespace

void SaveMark::on_enabled() {
    if (!instance) instance = this;
}

void SaveMark::on_destroyed() {
    if (instance == this) instance = nullptr;
}

void SaveMark::AfterProgressWrite(const vb::PrefStore& store) {
    if (instance) instance->show(!store.write_failed());
}

void SaveMark::show(bool written) {
    // Each mark outdates the timer of the one before: a failure at 0 s is due to hide at 8 s, but
    // a success at 7 s stays until 8.6 s.
    const std::uint32_t mine = ++shown_;
    vb::Node* panel = MarkPnl.get();
    if (!panel) return;
    if (auto* rect = panel->get<vb::UiRect>())
        rect->set_size_delta(written ? vb::Vec2(kSavedWidth, kSavedHeight) : vb::Vec2(kFailureWidth, kFailureHeight));
    if (vb::TextLabel* text = MarkTxt.get()) text->set_text_id(written ? kSaved : kNotSaved);
    panel->set_active(true);
    world().sequencer().invoke_after(
        *this, written ? kShownFor : kFailureShownFor,
        [this, mine] {
            if (mine == shown_) HideMark();
        },
        true);
}

void SaveMark::HideMark() {
    if (vb::Node* panel = MarkPnl.get()) panel->set_active(false);
}
