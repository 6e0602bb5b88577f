#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/ref.h"

namespace vb {

class Node;
class World;
class Sequence;
class Behaviour;

namespace detail {

// One concrete behaviour class, as the type lookups of nodes see it: for each type asked for,
// where that type's part sits in an object of this class (or that it has none), learned from one
// dynamic_cast the first time and read back after that. Main thread only, as all nodes are.
class BehaviourClass {
public:
    static constexpr std::int32_t kUnknown = INT32_MIN;
    static constexpr std::int32_t kNone = INT32_MIN + 1;

    // The record of this dynamic type; the same one for every behaviour of the class.
    static const BehaviourClass& of(const std::type_info& type);

    std::int32_t offset(std::size_t slot) const { return slot < offsets_.size() ? offsets_[slot] : kUnknown; }
    void learn(std::size_t slot, std::int32_t offset) const;

private:
    mutable std::vector<std::int32_t> offsets_;
};

// A small number for each type that lookups ask for, given out on first use.
std::size_t next_cast_slot();
template <class T>
std::size_t cast_slot() {
    static const std::size_t slot = next_cast_slot();
    return slot;
}

}  // namespace detail

// dynamic_cast<T*>(b) for a behaviour, at the cost of an array read once the class of b has been
// asked for T before. T may be any class, a base of behaviours or not (an interface).
template <class T>
T* behaviour_cast(Behaviour* b);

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
    // The three hooks a world calls over and over. When one of these defaults runs, the class
    // has no hook of its own there, and the world stops calling it; so an override never calls
    // Behaviour::on_frame() and the like (there is nothing in them to call).
    virtual void on_frame() { idle_hooks_ |= kIdleFrame; }
    virtual void on_after_frame() { idle_hooks_ |= kIdleAfterFrame; }
    virtual void on_physics_step() { idle_hooks_ |= kIdlePhysicsStep; }
    virtual void on_disabled() {}
    virtual void on_destroyed() {}

private:
    friend class World;
    friend class Node;
    template <class T>
    friend T* behaviour_cast(Behaviour* b);
    static constexpr std::uint8_t kIdleFrame = 1;
    static constexpr std::uint8_t kIdleAfterFrame = 2;
    static constexpr std::uint8_t kIdlePhysicsStep = 4;
    Node* node_ = nullptr;
    const detail::BehaviourClass* class_ = nullptr;  // set when attached
    std::uint64_t order_ = 0;                        // when the world first saw it: the order hooks run in
    std::uint8_t idle_hooks_ = 0;                    // kIdle... of the hooks that turned out to be the defaults
    bool start_queued_ = false;                      // waiting in the world's list for its first frame
    Lifetime lifetime_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // the enabled hook ran and the disabled hook has not
    bool destroy_pending_ = false;
};

template <class T>
T* behaviour_cast(Behaviour* b) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<U, Behaviour>) {
        return b;
    } else {
        if (!b) return nullptr;
        const detail::BehaviourClass* cls = b->class_;
        if (!cls) return dynamic_cast<U*>(b);
        const std::size_t slot = detail::cast_slot<U>();
        std::int32_t offset = cls->offset(slot);
        if (offset == detail::BehaviourClass::kUnknown) {
            U* t = dynamic_cast<U*>(b);
            offset = t ? static_cast<std::int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(b))
                       : detail::BehaviourClass::kNone;
            cls->learn(slot, offset);
        }
        if (offset == detail::BehaviourClass::kNone) return nullptr;
        return reinterpret_cast<U*>(reinterpret_cast<char*>(b) + offset);
    }
}

}  // namespace vb
