/*
 * Keeps an edited string, its label and its placeholder in step. Text set by code or typed by the
 * player passes through UTF-8 repair and the length limit before show() hands it to the label. A
 * press opens the edit, and Return, deselection or disabling all close it through end_edit().
 */
#include "engine/ui/text_field.h"

#include <cmath>

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_label.h"

namespace vb {

void TextField::set_text(std::string_view text) {
    // Compared first, because the next call overwrites text_.
    const bool changed = text != text_;
    set_text_without_notify(text);
    if (changed) on_value_changed_.invoke(text_);
}

void TextField::set_text_without_notify(std::string_view text) {
    if (utf8_valid(text)) {
        text_.assign(text.data(), text.size());
    } else {
        text_ = utf8_repaired(text);
    }
    limit();
    show();
}

void TextField::set_max_length(int n) {
    max_length_ = n < 0 ? 0 : n;
    if (limit()) on_value_changed_.invoke(text_);
    show();
}

bool TextField::limit() {
    if (max_length_ <= 0 || utf8_length(text_) <= max_length_) return false;
    // The limit counts characters but resize takes bytes, hence the conversion.
    text_.resize(utf8_offset(text_, max_length_));
    return true;
}

void TextField::set_label(TextLabel* label) {
    label_ = Ref<TextLabel>(label);
    if (label) label->set_rich_text(false);  // what the player types is shown as typed
    show();
}

void TextField::set_placeholder(Node* placeholder) {
    placeholder_ = Ref<Node>(placeholder);
    show();
}

void TextField::on_press(const PointerEvent&) {
    editing_ = true;
    caret_since_ = world().time().real_now;
    show();
}

// Real time, so the caret blinks at the same pace whatever the game's time scale.
void TextField::on_frame() {
    TextLabel* l = label_.get();
    if (!l) return;
    const double lit_for = world().time().real_now - caret_since_;
    // One cycle lasts 1.06 s: 0.6 s after the last key the caret is dark, at 1.1 s the remainder
    // is 0.04 and it is lit again.
    l->set_caret_shown(editing_ && std::fmod(lit_for, 2.0 * kCaretBlink) < kCaretBlink);
}

void TextField::on_selected_input(const Input& input) {
    if (!editing_) return;
    bool changed = false;
    if (!input.typed_text().empty()) {
        typed_.clear();
        for (char c : input.typed_text()) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F) continue;  // control characters are keys, not text
            typed_.push_back(c);
        }
        // The platform's text may be cut or garbled: what cannot be read shows as U+FFFD.
        if (!utf8_valid(typed_)) typed_ = utf8_repaired(typed_);
        // Typing into a full field appends and is then cut back to the same size, so it counts as
        // no change and listeners stay quiet.
        const std::size_t before = text_.size();
        text_ += typed_;
        limit();
        changed = text_.size() != before;
    }
    if (input.key_pressed(Key::Backspace) && !text_.empty()) {
        // Steps back over UTF-8 continuation bytes to the character's first byte: "aé" is 3 bytes,
        // cut goes from 2 to 1, and "a" remains.
        std::size_t cut = text_.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
        text_.resize(cut);
        changed = true;
    }
    if (changed) {
        caret_since_ = world().time().real_now;
        show();
        on_value_changed_.invoke(text_);
    }
    // Comes last, so text typed in the same frame is included in the finished edit.
    if (input.key_pressed(Key::Return)) end_edit();
}

void TextField::end_edit() {
    if (!editing_) return;
    // Cleared before show(), which needs it to bring back the placeholder of an empty field, and
    // before the listeners, so a repeated call returns early and each edit ends once.
    editing_ = false;
    if (TextLabel* l = label_.get()) l->set_caret_shown(false);
    show();
    on_end_edit_.invoke(text_);
}

void TextField::show() {
    if (TextLabel* l = label_.get()) l->set_text(text_);
    if (Node* p = placeholder_.get()) p->set_active(text_.empty() && !editing_);
}

}  // namespace vb
