/*
 * Stores the switch state and shows the checkmark node to match; set_is_on ignores an unchanged
 * state and calls listeners last, once the checkmark is updated.
 */
#include "engine/ui/toggle.h"

#include "engine/core/node.h"

namespace vb {

void Toggle::set_is_on(bool on) {
    if (on == is_on_) return;
    set_is_on_without_notify(on);
    on_value_changed_.invoke(is_on_);
}

void Toggle::set_is_on_without_notify(bool on) {
    is_on_ = on;
    show_checkmark();
}

void Toggle::set_checkmark(Node* node) {
    checkmark_ = Ref<Node>(node);
    show_checkmark();
}

void Toggle::show_checkmark() {
    if (Node* c = checkmark_.get()) c->set_active(is_on_);
}

}  // namespace vb
