#pragma once
#include "engine/core/ref.h"
#include "engine/ui/listeners.h"
#include "engine/ui/ui_control.h"

namespace vb {

class Node;

// An on/off switch: a click flips it; its checkmark node is shown while it is on.
class Toggle : public UiControl {
public:
    bool is_on() const { return is_on_; }
    void set_is_on(bool on);
    void set_is_on_without_notify(bool on);
    Node* checkmark() const { return checkmark_.get(); }
    void set_checkmark(Node* node);
    Listeners<bool>& on_value_changed() { return on_value_changed_; }

protected:
    void on_click(const PointerEvent&) override { set_is_on(!is_on_); }

private:
    void show_checkmark();

    bool is_on_ = true;
    Ref<Node> checkmark_;
    Listeners<bool> on_value_changed_;
};

}  // namespace vb
