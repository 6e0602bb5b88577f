#pragma once
#include <functional>

#include "engine/core/events.h"
#include "engine/core/ref.h"

namespace vb {

class Node;
class World;
class Sequence;

// Base of everything attached to a node. Hooks, in the order the world calls them:
// created -> enabled -> first frame -> (physics step | frame | after frame)* -> disabled -> destroyed.
class Behaviour {
public:
    Behaviour() = default;
    virtual ~Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    Node& node() const { return *node_; }
    bool attached() const { return node_ != nullptr; }
    World& world() const;
    Lifetime& lifetime() { return lifetime_; }
    const Lifetime& lifetime() const { return lifetime_; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled and on a node that is active in the hierarchy.
    bool is_active_and_enabled() const;
    bool destroy_pending() const { return destroy_pending_; }

    // Timed sequences owned by this behaviour. They end when stopped, when the node is
    // deactivated or destroyed, or when this behaviour is destroyed.
    void start_sequence(Sequence sequence);
    void stop_all_sequences();
    // Calls fn after `seconds` of game time unless this behaviour is destroyed first.
    void invoke_after(double seconds, std::function<void()> fn);
    void cancel_invokes();

    // Delivered by the engine's services.
    virtual void on_contact_2d(const Contact2D&) {}
    virtual void on_trigger_2d(const Contact2D&) {}
    virtual void on_pointer_down(const PointerEvent&) {}
    virtual void on_pointer_up(const PointerEvent&) {}
    // The capsule mover of this node touched `other` while moving.
    virtual void on_mover_hit(Node& /*other*/) {}

protected:
    virtual void on_created() {}
    virtual void on_enabled() {}
    virtual void on_first_frame() {}
    virtual void on_frame() {}
    virtual void on_after_frame() {}
    virtual void on_physics_step() {}
    virtual void on_disabled() {}
    virtual void on_destroyed() {}

private:
    friend class World;
    friend class Node;
    Node* node_ = nullptr;
    Lifetime lifetime_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // the enabled hook ran and the disabled hook has not
    bool destroy_pending_ = false;
};

}  // namespace vb
