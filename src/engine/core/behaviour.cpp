/*
 * Ties a behaviour to its world: switching it on or off wakes or puts it to sleep there, and its
 * sequences and delayed calls go to the world's sequencer with the behaviour as owner. The
 * registry behind behaviour_cast is here too: one record per dynamic type, holding an offset for
 * each numbered cast slot.
 */
#include "engine/core/behaviour.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/node.h"
#include "engine/core/world.h"

namespace vb {

namespace detail {

const BehaviourClass& BehaviourClass::of(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::unique_ptr<BehaviourClass>> classes;
    auto& slot = classes[std::type_index(type)];
    if (!slot) slot = std::make_unique<BehaviourClass>();
    return *slot;
}

void BehaviourClass::learn(std::size_t slot, std::int32_t offset) const {
    // Slots are numbered across all classes, so slot 5 may come first here; 0 to 4 are then filled
    // as unknown, not as none.
    if (slot >= offsets_.size()) offsets_.resize(slot + 1, kUnknown);
    offsets_[slot] = offset;
}

std::size_t next_cast_slot() {
    static std::size_t next = 0;
    return next++;
}

}  // namespace detail

World& Behaviour::world() const { return node_->world(); }

void Behaviour::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so a change made before attaching is not lost.
    if (!node_ || destroy_pending_) return;
    if (enabled) {
        world().wake(*this);
    } else {
        world().sleep(*this);
    }
}

bool Behaviour::is_active_and_enabled() const {
    return enabled_ && node_ && node_->active_in_hierarchy() && !destroy_pending_;
}

void Behaviour::start_sequence(Sequence sequence) {
    // A sequence cannot start on an inactive node; it would be stopped at once anyway.
    if (!node_ || !node_->active_in_hierarchy() || destroy_pending_) return;
    world().sequencer().start(*this, std::move(sequence));
}

void Behaviour::stop_all_sequences() { world().sequencer().stop_owner(*this, true, false); }

void Behaviour::invoke_after(double seconds, std::function<void()> fn) {
    world().sequencer().invoke_after(*this, seconds, std::move(fn));
}

void Behaviour::cancel_invokes() { world().sequencer().stop_owner(*this, false, true); }

}  // namespace vb
