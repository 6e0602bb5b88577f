#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace vb {

// Listeners of one control event. Each listener is tied to the lifetime of its owner (a node
// or behaviour): once the owner is gone the listener is dropped and never runs.
template <class... Args>
class Listeners {
public:
    template <class Owner, class Fn>
    void add(const Owner& owner, Fn&& fn) {
        add_watched(owner.lifetime().watch(), std::function<void(Args...)>(std::forward<Fn>(fn)));
    }
    // For listeners that capture nothing that can die (free functions, static state).
    template <class Fn>
    void add_static(Fn&& fn) {
        add_watched(always_.watch(), std::function<void(Args...)>(std::forward<Fn>(fn)));
    }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

    // A listener may add listeners or destroy things while it runs; each runs from its own
    // shared entry so the list can grow under it.
    void invoke(Args... args) {
        const std::size_t count = entries_.size();
        bool dead = false;
        for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
            std::shared_ptr<Entry> e = entries_[i];
            if (e->watch.expired()) {
                dead = true;
                continue;
            }
            e->fn(args...);
        }
        if (dead) std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->watch.expired(); });
    }

private:
    struct Entry {
        std::weak_ptr<const void> watch;
        std::function<void(Args...)> fn;
    };
    void add_watched(std::weak_ptr<const void> watch, std::function<void(Args...)> fn) {
        entries_.push_back(std::make_shared<Entry>(Entry{std::move(watch), std::move(fn)}));
    }
    struct Always {
        Lifetime lifetime;
        std::weak_ptr<const void> watch() const { return lifetime.watch(); }
    } always_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace vb
