#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/events.h"

namespace vb {

class Input;

// Base of the interactive controls. The event system presses, drags, releases, clicks and
// selects the nearest control above the element under a pointer; a control that is hidden,
// disabled or not interactable gets none of it.
class UiControl : public Behaviour {
public:
    bool interactable() const { return interactable_; }
    void set_interactable(bool on);
    // Interactable, enabled and shown.
    bool is_interactive() const { return interactable_ && is_active_and_enabled(); }

protected:
    friend class EventSystem;
    virtual void on_press(const PointerEvent&) {}
    // The press ended, wherever the pointer is now.
    virtual void on_release(const PointerEvent&) {}
    // Released over the control it was pressed on.
    virtual void on_click(const PointerEvent&) {}
    // The pressing pointer moved.
    virtual void on_drag(const PointerEvent&) {}
    virtual void on_select() {}
    virtual void on_deselect() {}
    // Each frame while this control is the selected one.
    virtual void on_selected_input(const Input&) {}
    virtual void on_interactable_changed() {}

private:
    bool interactable_ = true;
};

}  // namespace vb
