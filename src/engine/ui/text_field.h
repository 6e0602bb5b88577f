#pragma once
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/listeners.h"
#include "engine/ui/ui_control.h"

namespace vb {

class Node;
class TextLabel;

// A one-line text entry. Pressing it starts editing; while it is the selected element it takes
// the typed text of each frame, Backspace deletes the last character, and Return or a press
// elsewhere ends the edit. Its label shows the text; the placeholder node shows while it is
// empty and not being edited. Control characters are dropped and ill-formed UTF-8 shows as
// U+FFFD, so whatever the platform hands in can be shown and stored. While it is edited its
// label shows a blinking caret, lit again by every key so that it never hides while one types.
class TextField : public UiControl {
public:
    const std::string& text() const { return text_; }
    void set_text(std::string_view text);
    void set_text_without_notify(std::string_view text);
    // Characters (code points); 0 for no limit.
    int max_length() const { return max_length_; }
    void set_max_length(int n);
    bool editing() const { return editing_; }
    // Seconds the caret is lit, then dark, in turn.
    static constexpr double kCaretBlink = 0.53;

    void set_label(TextLabel* label);
    void set_placeholder(Node* placeholder);
    Listeners<const std::string&>& on_value_changed() { return on_value_changed_; }
    Listeners<const std::string&>& on_end_edit() { return on_end_edit_; }

protected:
    void on_press(const PointerEvent&) override;
    void on_deselect() override { end_edit(); }
    void on_selected_input(const Input& input) override;
    void on_disabled() override { end_edit(); }
    void on_frame() override;

private:
    void end_edit();
    void show();
    bool limit();

    std::string text_;
    std::string typed_;  // this frame's typed text, reused
    int max_length_ = 0;
    bool editing_ = false;
    double caret_since_ = 0.0;  // real time the caret was last lit anew
    Ref<TextLabel> label_;
    Ref<Node> placeholder_;
    Listeners<const std::string&> on_value_changed_;
    Listeners<const std::string&> on_end_edit_;
};

}  // namespace vb
