/*
 * Runs a world of nodes and behaviours one frame at a time and decides when each hook may fire. A
 * new behaviour gets a growing order number, is woken once its tree is built, waits in the start
 * queue for its first frame, and then sits in the hook lists that the stages of a frame walk.
 * Destruction and scene loads asked for during a frame are queued and done near its end. Until
 * then a removed behaviour leaves a null entry in its lists, so indices held by a running pass
 * stay valid.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"

namespace vb {
namespace {
// With the default fixed step of 0.02 s, one frame simulates at most 0.16 s. After a 0.5 s stall,
// 8 steps run and the remaining 0.34 s is dropped.
constexpr int kMaxPhysicsStepsPerFrame = 8;
// The accumulator gathers rounding errors; without this slack a step that is due could slip to the
// next frame.
constexpr double kPhysicsSlack = 1e-9;

// Finds the first entry whose order is strictly greater; the list must be sorted by order.
template <class Entries>
auto after_order(Entries& entries, std::uint64_t order) {
    return std::upper_bound(entries.begin(), entries.end(), order,
                            [](std::uint64_t o, const auto& e) { return o < e.order; });
}
}  // namespace

// Orders only grow, so a new behaviour goes last; an older one starting late goes in its place.
void World::HookList::insert(Behaviour& b) {
    if (entries.empty() || entries.back().order < b.order_) {
        entries.push_back({b.order_, &b});
    } else {
        // With orders 1, 4, 7 in the list, order 5 goes in before 7. This shifts later entries, so
        // it must not happen to a list that run_hook is walking.
        entries.insert(after_order(entries, b.order_), Hooked{b.order_, &b});
    }
}

// Only blanks the entry. Its order stays, so the list remains sorted for binary searches and no
// index moves under a running pass.
void World::HookList::remove(const Behaviour& b) {
    auto it = std::lower_bound(entries.begin(), entries.end(), b.order_,
                               [](const Hooked& e, std::uint64_t o) { return e.order < o; });
    for (; it != entries.end() && it->order == b.order_; ++it) {
        if (it->behaviour == &b) {
            it->behaviour = nullptr;
            gaps = true;
        }
    }
}

// Moves entries, so call it only when no pass is walking the list.
void World::HookList::compact() {
    if (!gaps) return;
    std::erase_if(entries, [](const Hooked& e) { return e.behaviour == nullptr; });
    gaps = false;
}

World::World(WorldConfig config) : config_(config), prefs_(config.prefs), random_(config.seed) {
    behaviours_.entries.reserve(1024);
}

// Reads the last root afresh on each turn, so a root that a teardown hook creates is torn down as
// well.
World::~World() {
    // Tear down every node with its hooks, then the services that they may still have used.
    while (!roots_.empty()) {
        Node& last = *roots_.back();
        tear_down(last);
        erase_node(last);
    }
    services_.clear();
}

PrefStore& World::prefs() const {
    if (!prefs_) {
        std::fputs("voltbench: internal error: this world has no preference store\n", stderr);
        std::abort();
    }
    return *prefs_;
}

Node& World::create_node(std::string name, Node* parent) {
    auto owned = std::make_unique<Node>(*this, std::move(name));
    Node& n = *owned;
    if (parent) {
        parent->adopt(std::move(owned));
        // A new node has no behaviours yet, so the flag is copied directly with no wake calls.
        n.active_in_hierarchy_ = parent->active_in_hierarchy_;
    } else {
        roots_.push_back(std::move(owned));
    }
    return n;
}

// Outside a frame and any build the node is freed before this returns, so the caller's reference
// is then dead.
void World::destroy(Node& node) {
    if (node.destroy_pending_) return;
    node.destroy_pending_ = true;
    // Held as a Ref because the node may go earlier, together with an ancestor that is also
    // queued.
    pending_node_destroys_.push_back(node.ref());
    if (!in_frame_ && build_depth_ == 0) flush_destruction();
}

void World::destroy(Behaviour& behaviour) {
    if (behaviour.destroy_pending_) return;
    behaviour.destroy_pending_ = true;
    pending_behaviour_destroys_.push_back(Ref<Behaviour>(&behaviour));
    if (!in_frame_ && build_depth_ == 0) flush_destruction();
}

void World::keep_alive(Node& node) {
    // do_load_scene looks for survivors among the roots only, so a child has to become a root
    // first.
    if (node.parent()) node.set_parent(nullptr, true);
    if (std::find(kept_alive_.begin(), kept_alive_.end(), &node) == kept_alive_.end()) kept_alive_.push_back(&node);
}

void World::visit(const std::function<void(Node&)>& fn) const {
    std::function<void(Node&)> walk = [&](Node& n) {
        fn(n);
        for (std::size_t i = 0; i < n.child_count(); ++i) walk(*n.child(i));
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

Node* World::find_node(std::string_view name) const {
    for (const auto& r : roots_) {
        if (Node* n = r->find_deep(name)) return n;
    }
    return nullptr;
}

Node& World::instantiate(const Template& t, const Vec3& position, const Quat& rotation, Node* parent) {
    // Covers parenting and placement too, so the created hooks see the node at its final place.
    BuildScope scope(*this);
    Node& root = t.build(*this);
    if (parent) root.set_parent(parent, false);
    root.set_position(position);
    root.set_rotation(rotation);
    return root;
}

Node& World::instantiate(const Template& t, Node* parent) {
    BuildScope scope(*this);
    Node& root = t.build(*this);
    if (parent) root.set_parent(parent, false);
    return root;
}

World::BuildScope::BuildScope(World& w) : world_(w) { ++world_.build_depth_; }

World::BuildScope::~BuildScope() {
    // Only the outermost scope flushes: an instantiation inside a scene build takes the depth from
    // 2 to 1 and leaves the waking to the scene's scope.
    if (--world_.build_depth_ > 0) return;
    world_.flush_builds();
    // Anything destroyed while the tree was being built goes now, once nothing holds it.
    if (!world_.in_frame_) world_.flush_destruction();
}

void World::register_behaviour(Behaviour& b) {
    b.order_ = ++next_order_;
    behaviours_.insert(b);
    if (build_depth_ > 0) {
        pending_builds_.push_back(Ref<Behaviour>(&b));
    } else {
        wake(b);
    }
}

void World::flush_builds() {
    // Hooks may add behaviours outside any build; those wake at once, so this list only shrinks.
    for (std::size_t i = 0; i < pending_builds_.size(); ++i) {
        // A hook that instantiates opens its own scope, whose flush walks and clears this same
        // list; the size is therefore read again on each turn.
        if (Behaviour* b = pending_builds_[i].get()) wake(*b);
    }
    pending_builds_.clear();
}

// Runs the created hook the first time the node is active, then the enabled hook if enabled.
void World::wake(Behaviour& b) {
    // A behaviour on an inactive node is not lost: node_became_active calls wake again later.
    if (b.destroy_pending_ || !b.node_->active_in_hierarchy()) return;
    if (build_depth_ > 0 && std::find(pending_builds_.begin(), pending_builds_.end(), &b) != pending_builds_.end())
        return;
    // The created hook may destroy its own behaviour, at once when no frame runs, or deactivate
    // the node.
    Ref<Behaviour> alive(&b);
    if (!b.created_) {
        b.created_ = true;
        b.on_created();
        if (!alive || !b.node_->active_in_hierarchy()) return;
    }
    if (b.enabled_ && !b.live_) {
        // Flags and queue are settled before the enabled hook, so a nested wake does not enable
        // twice, and b is not touched after a hook that may destroy it.
        b.live_ = true;
        if (!b.started_ && !b.start_queued_) {
            b.start_queued_ = true;
            start_queue_.insert(b);
        }
        b.on_enabled();
    }
}

void World::sleep(Behaviour& b) {
    // List entries stay in place; run_hook skips them while the behaviour is not live, so waking
    // again needs no new insertion.
    if (!b.live_) return;
    b.live_ = false;
    b.on_disabled();
}

void World::node_became_active(Node& n) {
    for (std::size_t i = 0; i < n.behaviours_.size(); ++i) wake(*n.behaviours_[i]);
}

void World::node_became_inactive(Node& n) {
    for (std::size_t i = 0; i < n.behaviours_.size(); ++i) {
        Behaviour& b = *n.behaviours_[i];
        // Deactivation ends sequences but leaves delayed calls pending; only teardown cancels
        // both.
        sequencer_.stop_owner(b, true, false);
        sleep(b);
    }
}

void World::tear_down(Behaviour& b) {
    // A behaviour can be reached both by its own destroy and through its node; this makes the
    // hooks run once.
    if (!b.lifetime_.alive()) return;
    b.destroy_pending_ = true;
    sequencer_.stop_owner(b, true, true);
    if (b.live_) {
        b.live_ = false;
        b.on_disabled();
    }
    // A behaviour whose node was never active had no created hook, so it gets no destroyed hook
    // either.
    if (b.created_) b.on_destroyed();
    b.lifetime_.end();
    behaviours_.remove(b);
    if (b.start_queued_) start_queue_.remove(b);
    if (b.started_) {
        frame_hooks_.remove(b);
        after_frame_hooks_.remove(b);
        physics_hooks_.remove(b);
    }
}

void World::tear_down(Node& n) {
    if (!n.lifetime_.alive()) return;
    n.destroy_pending_ = true;
    for (auto& s : services_) s->on_node_destroyed(n);
    for (std::size_t i = 0; i < n.behaviours_.size(); ++i) tear_down(*n.behaviours_[i]);
    for (std::size_t i = 0; i < n.children_.size(); ++i) tear_down(*n.children_[i]);
    n.lifetime_.end();
    // This list holds raw pointers, so the node must leave it before it is freed.
    std::erase(kept_alive_, &n);
}

void World::erase_node(Node& n) {
    std::unique_ptr<Node> gone = n.release_from_parent();
    gone.reset();
}

void World::flush_destruction() {
    while (!pending_node_destroys_.empty() || !pending_behaviour_destroys_.empty()) {
        std::vector<Ref<Node>> nodes;
        // Teardown hooks may queue more destroys. Swapping the batch out keeps this loop's vector
        // untouched, and the outer loop picks up the new ones.
        nodes.swap(pending_node_destroys_);
        for (auto& r : nodes) {
            Node* n = r.get();
            if (!n) continue;
            tear_down(*n);
            erase_node(*n);
        }
        std::vector<Ref<Behaviour>> behaviours;
        behaviours.swap(pending_behaviour_destroys_);
        for (auto& r : behaviours) {
            Behaviour* b = r.get();
            if (!b) continue;
            Node& owner = *b->node_;
            tear_down(*b);
            // tear_down leaves the object allocated; this erase frees it.
            std::erase_if(owner.behaviours_, [b](const auto& p) { return p.get() == b; });
        }
    }
}

void World::register_scene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

void World::load_scene(const std::string& name) {
    if (in_frame_) {
        // A later request in the same frame replaces an earlier one.
        scene_request_ = name;
    } else {
        do_load_scene(name);
    }
}

void World::do_load_scene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        log::warn("no scene named \"" + name + "\" is registered; staying in \"" + scene_name_ + "\"");
        return;
    }
    // Going backwards, erasing a root moves only those already visited.
    for (std::size_t i = roots_.size(); i-- > 0;) {
        Node& r = *roots_[i];
        if (std::find(kept_alive_.begin(), kept_alive_.end(), &r) != kept_alive_.end()) continue;
        tear_down(r);
        erase_node(r);
    }
    compact_behaviours();
    scene_name_ = name;
    // The scene name is already the new one when the builder runs, and the hooks wait until this
    // scope closes after it.
    BuildScope scope(*this);
    it->second(*this);
}

void World::compact_behaviours() {
    behaviours_.compact();
    start_queue_.compact();
    frame_hooks_.compact();
    after_frame_hooks_.compact();
    physics_hooks_.compact();
}

std::size_t World::behaviour_count() const {
    return std::count_if(behaviours_.entries.begin(), behaviours_.entries.end(),
                         [](const Hooked& e) { return e.behaviour != nullptr; });
}

// Calls one hook on each started, live behaviour of the list that was there when the stage
// began; one whose call reached the default leaves the list.
template <class Hook>
void World::run_hook(HookList& list, std::uint8_t idle_bit, Hook hook) {
    // Entries are added to the hook lists only by first_frames, which runs outside this loop, so i
    // keeps naming the same entry.
    const std::size_t count = list.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = list.entries[i].behaviour;
        if (!b || !b->live_ || !b->started_) continue;
        hook(*b);
        if ((b->idle_hooks_ & idle_bit) && i < list.entries.size() && list.entries[i].behaviour == b) {
            list.entries[i].behaviour = nullptr;
            list.gaps = true;
        }
    }
}

// The first-frame hook of each live behaviour not started yet, in order; one that wakes during
// the pass still starts in it when it comes later in the order than the one that woke it.
void World::first_frames() {
    if (start_queue_.entries.empty()) return;
    std::uint64_t done = 0;
    // A hook may insert into the queue and invalidate iterators, so the next entry is looked up by
    // order. After order 5, a newly woken 8 starts in this pass, while a newly woken 3 waits for
    // the next frame.
    for (auto it = start_queue_.entries.begin(); it != start_queue_.entries.end();
         it = after_order(start_queue_.entries, done)) {
        Behaviour* b = it->behaviour;
        done = it->order;
        if (!b || !b->live_ || b->started_) continue;
        b->started_ = true;
        // Joining the lists before the frame stage gives a behaviour its first on_frame in this
        // same frame; physics has already run, so that begins next frame.
        frame_hooks_.insert(*b);
        after_frame_hooks_.insert(*b);
        physics_hooks_.insert(*b);
        b->on_first_frame();
    }
    // Started ones leave the queue, and so do sleepers: they come back when woken.
    std::erase_if(start_queue_.entries, [](const Hooked& e) {
        if (!e.behaviour) return true;
        if (e.behaviour->live_ && !e.behaviour->started_) return false;
        // Clearing the flag lets wake queue a sleeper again.
        e.behaviour->start_queued_ = false;
        return true;
    });
    start_queue_.gaps = false;
}

void World::add_service_ptr(std::type_index type, std::unique_ptr<Service> s) {
    service_index_[type] = s.get();
    services_.push_back(std::move(s));
}

void World::physics_steps() {
    // At 60 frames per second with a 0.02 s step, the first frame runs no step (0.0167), the
    // second runs one (0.0333) and carries 0.0133 over.
    physics_accumulator_ += time_.frame_delta;
    int steps = 0;
    while (physics_accumulator_ + kPhysicsSlack >= time_.fixed_delta && steps < kMaxPhysicsStepsPerFrame) {
        physics_accumulator_ -= time_.fixed_delta;
        ++steps;
        time_.in_physics_step = true;
        run_hook(physics_hooks_, Behaviour::kIdlePhysicsStep, [](Behaviour& b) { b.on_physics_step(); });
        for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->on_physics_step(*this, time_.fixed_delta);
        time_.in_physics_step = false;
    }
    if (steps == kMaxPhysicsStepsPerFrame) physics_accumulator_ = 0.0;  // a long stall: drop the backlog
}

void World::step(double real_dt) {
    in_frame_ = true;
    time_.in_frame = true;
    time_.real_delta = static_cast<float>(real_dt);
    // With real_dt 0.02 and scale 0.5, `now` gains 0.01 while `play_now` and `real_now` gain 0.02.
    // When paused, only `real_now` advances.
    time_.frame_delta = time_.paused ? 0.0f : static_cast<float>(real_dt) * time_.scale;
    time_.now += static_cast<double>(time_.frame_delta);
    time_.real_now += real_dt;
    time_.play_delta = time_.paused ? 0.0f : static_cast<float>(real_dt);
    time_.play_now += static_cast<double>(time_.play_delta);

    source_->poll(input_frame_);
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->on_input_frame(*this, input_frame_);
    input_.stamp(input_frame_);
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->on_input(*this);

    physics_steps();

    first_frames();
    run_hook(frame_hooks_, Behaviour::kIdleFrame, [](Behaviour& b) { b.on_frame(); });
    sequencer_.run();
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->on_tweens(*this);
    run_hook(after_frame_hooks_, Behaviour::kIdleAfterFrame, [](Behaviour& b) { b.on_after_frame(); });
    // Must follow the last hook pass: behaviours are freed here, and compaction then moves list
    // entries.
    flush_destruction();
    compact_behaviours();
    if (scene_request_) {
        // The request is cleared before loading because in_frame_ is still set: a load_scene made
        // by the new scene's builder or hooks is stored anew and served at the end of the next
        // frame.
        std::string name = std::move(*scene_request_);
        scene_request_.reset();
        do_load_scene(name);
    }
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->on_frame_end(*this);
    ++time_.frame;
    time_.in_frame = false;
    in_frame_ = false;
}

void World::focus_changed(bool focused) {
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->on_focus_changed(*this, focused);
}

void World::step_frames(int frames, double real_dt) {
    // Runs the full count even if a quit is requested on the way.
    for (int i = 0; i < frames; ++i) step(real_dt);
}

}  // namespace vb
