#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/listeners.h"
#include "engine/ui/ui_control.h"

namespace vb {

class Node;
class TextLabel;

// A list of options of which one is chosen. A click opens a pop-up list of the options below
// it, on top of its canvas; choosing one sets the value, a press anywhere else closes it. The
// caption label shows the chosen option. The pop-up's nodes are "<name> Options", its "List"
// and "Option <i>" rows, so scripts can reach them.
class ChoiceList : public UiControl {
public:
    const std::vector<std::string>& options() const { return options_; }
    void set_options(std::vector<std::string> options);
    void add_option(std::string option);
    // An option whose text is the catalogue's text of `id`, read again when the language changes.
    void add_option_id(std::string_view id);
    void resolve_options();
    int value() const { return value_; }
    void set_value(int index);
    void set_value_without_notify(int index);
    const std::string& selected_text() const;
    void set_caption(TextLabel* caption);
    Listeners<int>& on_value_changed() { return on_value_changed_; }

    bool options_open() const { return popup_.get() != nullptr; }
    void show_options();
    void hide_options();
    Node* options_node() const { return popup_.get(); }

protected:
    void on_click(const PointerEvent&) override;
    void on_disabled() override { hide_options(); }

private:
    int clamp_index(int index) const;
    void show_caption();

    std::vector<std::string> options_;
    std::vector<std::string> option_ids_;  // by option; empty for one shown as it stands
    int value_ = 0;
    Ref<TextLabel> caption_;
    Ref<Node> popup_;
    Listeners<int> on_value_changed_;
};

}  // namespace vb
