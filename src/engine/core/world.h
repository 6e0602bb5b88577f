#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/picture.h"
#include "engine/core/random.h"
#include "engine/core/sequence.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"

namespace vb {

class PrefStore;
class World;

// A world-wide service (tweens, UI events, physics, audio ...) called at fixed stages of a frame.
class Service {
public:
    virtual ~Service() = default;
    // Before the frame's input is stamped: a service may turn one device into another here
    // (a game controller into the walk, the view and the pointer).
    virtual void on_input_frame(World&, InputFrame&) {}
    // After the input is stamped, before physics: pointer events reach UI and colliders here.
    virtual void on_input(World&) {}
    // Once per fixed physics step, after the behaviours' physics-step hooks.
    virtual void on_physics_step(World&, float /*dt*/) {}
    // After sequences and delayed calls, before the after-frame hooks.
    virtual void on_tweens(World&) {}
    // After deferred destruction, at the very end of the frame.
    virtual void on_frame_end(World&) {}
    // The front-end says the player left the game (the window lost focus) or came back.
    virtual void on_focus_changed(World&, bool /*focused*/) {}
    // Before a node's behaviours are torn down for good.
    virtual void on_node_destroyed(Node&) {}
};

struct WorldConfig {
    std::uint32_t seed = 1;
    PrefStore* prefs = nullptr;  // not owned
};

// Owns the nodes of the current scene and the services; runs one frame at a time.
class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Nodes.
    Node& create_node(std::string name, Node* parent = nullptr);
    // Deferred to the end of the frame; the node is gone, with its subtree, before the next one.
    void destroy(Node& node);
    void destroy(Behaviour& behaviour);
    // The node (a scene root) survives scene loads.
    void keep_alive(Node& node);
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
    // Depth-first visit of every node, inactive ones included.
    void visit(const std::function<void(Node&)>& fn) const;
    Node* find_node(std::string_view name) const;
    template <class T>
    T* find_behaviour(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> find_behaviours(bool include_inactive = false) const;

    // Templates, pictures and resource folders.
    TemplateRegistry& templates() { return templates_; }
    PictureLibrary& pictures() { return pictures_; }
    ResourceFolders& resources() { return resources_; }
    Node& instantiate(const Template& t, const Vec3& position, const Quat& rotation, Node* parent = nullptr);
    Node& instantiate(const Template& t, Node* parent = nullptr);

    // While a build runs (scene load, instantiation, or an explicit BuildScope), created and
    // enabled hooks wait until the whole tree is built and wired.
    class BuildScope {
    public:
        explicit BuildScope(World& w);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    // Scenes.
    using SceneBuilder = std::function<void(World&)>;
    void register_scene(const std::string& name, SceneBuilder builder);
    bool has_scene(const std::string& name) const { return scenes_.count(name) != 0; }
    // Takes effect at the end of the current frame (at once when no frame runs).
    void load_scene(const std::string& name);
    const std::string& scene_name() const { return scene_name_; }

    // One frame of `real_dt` real seconds.
    void step(double real_dt);
    void step_frames(int frames, double real_dt = 1.0 / 60.0);

    // A paused world keeps taking input and drawing, but game time, real-time waits and sounds
    // stand still until it runs again.
    void set_paused(bool paused) { time_.paused = paused; }
    bool paused() const { return time_.paused; }
    // The game asks its front-end to end the run once this frame is over (everything is saved).
    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    // The front-end tells the game that the player left it or came back; the services decide.
    void focus_changed(bool focused);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    ScriptedInput& scripted_input() { return scripted_input_; }
    void set_input_source(InputSource* source) { source_ = source ? source : &scripted_input_; }
    Sequencer& sequencer() { return sequencer_; }
    PrefStore& prefs() const;
    bool has_prefs() const { return prefs_ != nullptr; }

    // Services, one per type, called in the order they were added.
    template <class T, class... Args>
    T& add_service(Args&&... args);
    template <class T>
    T& service();  // created on first use when absent
    template <class T>
    T* find_service() const;

    std::size_t behaviour_count() const;

private:
    friend class Node;
    friend class Behaviour;
    void register_behaviour(Behaviour& b);
    void wake(Behaviour& b);
    void sleep(Behaviour& b);
    void node_became_active(Node& n);
    void node_became_inactive(Node& n);
    void flush_builds();
    void flush_destruction();
    void tear_down(Node& n);
    void tear_down(Behaviour& b);
    void erase_node(Node& n);
    void do_load_scene(const std::string& name);
    void compact_behaviours();
    void physics_steps();
    void first_frames();
    void add_service_ptr(std::type_index type, std::unique_ptr<Service> s);

    WorldConfig config_;
    PrefStore* prefs_;
    Time time_;
    Random random_;
    Input input_;
    InputFrame input_frame_;
    ScriptedInput scripted_input_;
    InputSource* source_ = &scripted_input_;
    Sequencer sequencer_{time_};
    TemplateRegistry templates_;
    PictureLibrary pictures_;
    ResourceFolders resources_;

    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Node*> kept_alive_;
    // Behaviours in the order the world first saw them, which is the order every hook runs in.
    // Each list holds only what its stage can call, so a frame touches no behaviour that would
    // do nothing: the hooked lists hold started behaviours whose class has that hook (one call
    // to the default drops a behaviour from a list), the start queue the live ones waiting for
    // their first frame. A destroyed behaviour leaves a gap, closed at the end of the frame.
    struct Hooked {
        std::uint64_t order;
        Behaviour* behaviour;
    };
    struct HookList {
        std::vector<Hooked> entries;
        bool gaps = false;
        void insert(Behaviour& b);
        void remove(const Behaviour& b);
        void compact();
    };
    HookList behaviours_;
    HookList start_queue_;
    HookList frame_hooks_;
    HookList after_frame_hooks_;
    HookList physics_hooks_;
    std::uint64_t next_order_ = 0;
    template <class Hook>
    void run_hook(HookList& list, std::uint8_t idle_bit, Hook hook);
    std::vector<Ref<Behaviour>> pending_builds_;
    std::vector<Ref<Node>> pending_node_destroys_;
    std::vector<Ref<Behaviour>> pending_behaviour_destroys_;
    int build_depth_ = 0;
    bool in_frame_ = false;
    bool quit_requested_ = false;
    double physics_accumulator_ = 0.0;

    std::map<std::string, SceneBuilder> scenes_;
    std::string scene_name_;
    std::optional<std::string> scene_request_;

    std::vector<std::unique_ptr<Service>> services_;
    std::map<std::type_index, Service*> service_index_;
};

template <class T>
T* World::find_behaviour(bool include_inactive) const {
    for (const auto& r : roots_) {
        if (T* t = r->get_in_children<T>(include_inactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::find_behaviours(bool include_inactive) const {
    std::vector<T*> out;
    for (const auto& r : roots_) r->get_all_in_children<T>(out, include_inactive);
    return out;
}

template <class T, class... Args>
T& World::add_service(Args&&... args) {
    // One per type: a second request gets the first, so its stage hooks never run twice.
    if (T* existing = find_service<T>()) return *existing;
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *owned;
    add_service_ptr(std::type_index(typeid(T)), std::move(owned));
    return result;
}

template <class T>
T& World::service() {
    if (T* t = find_service<T>()) return *t;
    if constexpr (std::is_constructible_v<T, World&>) {
        return add_service<T>(*this);
    } else {
        return add_service<T>();
    }
}

template <class T>
T* World::find_service() const {
    auto it = service_index_.find(std::type_index(typeid(T)));
    return it == service_index_.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace vb
