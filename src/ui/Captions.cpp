/*
 * Turns sound starts into timed caption lines by comparing each source's start count with the last
 * one seen. Live lines fill the first count_ slots and refer to cues by index, so cues must keep
 * its order while lines are up. The label is rewritten only when changed_ is set.
 */
#include "ui/Captions.h"

#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/accessibility.h"
#include "engine/ui/text_catalogue.h"
#include "engine/ui/text_label.h"

void Captions::on_after_frame() {
    const vb::Accessibility* options = world().find_service<vb::Accessibility>();
    const bool on = options && options->settings().captions;
    const double now = world().time().play_now;
    for (std::size_t i = 0; i < cues.size(); ++i) {
        CaptionCue& cue = cues[i];
        const vb::AudioSource* source = cue.source.get();
        if (!source || source->start_count() == cue.heard) continue;
        // Counted even while captions are off, so turning them on shows nothing from before.
        cue.heard = source->start_count();
        if (on) show(i, now);
    }
    // Testing count_ avoids a rewrite every frame while captions are off.
    if (!on && count_ > 0) {
        count_ = 0;
        changed_ = true;
    }
    drop_expired(now);
    if (changed_) write_lines();
}

void Captions::show(std::size_t cue, double now) {
    for (std::size_t i = 0; i < count_; ++i) {
        // Matching by text lets two sources share a line; only its time changes, so no rewrite is
        // needed.
        if (cues[lines_[i].cue].text_id == cues[cue].text_id) {
            lines_[i].until = now + kShownFor;
            return;
        }
    }
    if (count_ == kMaxLines) {
        // Drops the oldest line: A, B, C becomes B, C before D is added.
        for (std::size_t i = 1; i < count_; ++i) lines_[i - 1] = lines_[i];
        --count_;
    }
    lines_[count_++] = {cue, now + kShownFor};
    changed_ = true;
}

void Captions::drop_expired(double now) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        // kept never passes i, so compacting in place overwrites no unread line.
        if (lines_[i].until > now) lines_[kept++] = lines_[i];
    }
    if (kept != count_) changed_ = true;
    count_ = kept;
}

void Captions::write_lines() {
    changed_ = false;
    if (vb::Node* pnl = CaptionPnl.get()) pnl->set_active(count_ > 0);
    vb::TextLabel* label = CaptionTxt.get();
    if (!label) return;
    std::string text;
    for (std::size_t i = 0; i < count_; ++i) {
        if (i > 0) text += '\n';
        text += vb::tr(world(), cues[lines_[i].cue].text_id);
    }
    label->set_text(text);
}
