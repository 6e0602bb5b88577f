#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace vb {

class Behaviour;
class Node;
class World;

// Where a node sits inside its parent before its own local pose applies. A UI rectangle is one:
// its pivot laid out in the parent's rectangle. A behaviour that is one is found when attached.
class RestPose {
public:
    virtual Vec3 rest_offset(const Node& node) const = 0;

protected:
    ~RestPose() = default;
};

// A scene node: name, tag, layer, active flag, a transform, ordered children and behaviours.
// Nodes are created through World or add_child and destroyed through World::destroy.
class Node {
public:
    Node(World& world, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    World& world() const { return *world_; }
    Lifetime& lifetime() { return lifetime_; }
    const Lifetime& lifetime() const { return lifetime_; }
    Ref<Node> ref() { return Ref<Node>(this); }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }
    // Sets the layer of this node and every node below it.
    void set_layer_recursive(int layer);

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);
    bool destroy_pending() const { return destroy_pending_; }

    // Local pose, relative to the parent.
    const Vec3& local_position() const { return local_position_; }
    void set_local_position(const Vec3& p) {
        local_position_ = p;
        moved();
    }
    const Quat& local_rotation() const { return local_rotation_; }
    void set_local_rotation(const Quat& q) {
        local_rotation_ = glm::normalize(q);
        moved();
    }
    Vec3 local_euler() const { return quat_to_euler(local_rotation_); }
    void set_local_euler(const Vec3& degrees) {
        local_rotation_ = euler_to_quat(degrees);
        moved();
    }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_scale(const Vec3& s) {
        local_scale_ = s;
        moved();
    }

    // A count that every change of any node's local pose or parent advances. What was worked out
    // from this node's world pose at stamp S still holds while pose_changed_since(S) is false,
    // which a box collider uses to keep its world box. Main thread only, as all nodes are.
    static std::uint64_t pose_stamp() { return pose_clock_; }
    bool pose_changed_since(std::uint64_t stamp) const;

    // The offset a rest pose (a UI layout) adds under the local position; zero for most nodes.
    // The local pose displaces the node from there: local matrix = T(rest + position) R S.
    Vec3 rest_offset() const { return rest_pose_ ? rest_pose_->rest_offset(*this) : Vec3(0.0f); }
    void forget_rest_pose(const RestPose* pose) {
        if (rest_pose_ == pose) rest_pose_ = nullptr;
        moved();
    }
    Mat4 local_matrix() const;

    // World pose.
    Vec3 position() const;
    void set_position(const Vec3& p);
    Quat rotation() const;
    void set_rotation(const Quat& q);
    Vec3 euler() const { return quat_to_euler(rotation()); }
    void set_euler(const Vec3& degrees) { set_rotation(euler_to_quat(degrees)); }
    Vec3 lossy_scale() const;
    Mat4 local_to_world() const;
    Mat4 world_to_local() const;
    Vec3 transform_point(const Vec3& p) const;
    Vec3 inverse_transform_point(const Vec3& p) const;
    Vec3 transform_direction(const Vec3& d) const;
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    // Hierarchy. Children keep their order.
    Node* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    Node* child(std::size_t index) const;
    Node& add_child(std::string name);
    // Moves this node under parent (null: a scene root), as its last child.
    void set_parent(Node* parent, bool keep_world_pose = true);
    int sibling_index() const;
    void set_sibling_index(int index);
    bool is_descendant_of(const Node& ancestor) const;
    // Child by a "/"-separated path of names, searched among direct children at each step.
    Node* find(std::string_view path) const;
    // First node of this subtree (this one included) with the given name, depth first.
    Node* find_deep(std::string_view name);
    std::string path() const;

    // Behaviours. add() runs the created and enabled hooks at once, or when the current build
    // (scene load, template instantiation) ends, or when the node first becomes active.
    template <class T, class... Args>
    T& add(Args&&... args);
    template <class T>
    T* get() const;
    template <class T>
    T* get_in_children(bool include_inactive = false) const;
    template <class T>
    T* get_in_parents() const;
    template <class T>
    void get_all_in_children(std::vector<T*>& out, bool include_inactive = false) const;
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

private:
    friend class World;
    void attach(std::unique_ptr<Behaviour> behaviour);
    void refresh_active(bool parent_active);
    std::unique_ptr<Node> release_from_parent();
    void adopt(std::unique_ptr<Node> child);
    void moved() { moved_at_ = ++pose_clock_; }

    static inline std::uint64_t pose_clock_ = 0;
    World* world_;
    Lifetime lifetime_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroy_pending_ = false;
    Vec3 local_position_{0.0f};
    Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 local_scale_{1.0f};
    const RestPose* rest_pose_ = nullptr;
    std::uint64_t moved_at_ = 0;  // pose_clock_ at the last change of the local pose or parent
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace vb

#include "engine/core/behaviour.h"

namespace vb {

template <class T, class... Args>
T& Node::add(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *owned;
    attach(std::move(owned));
    return result;
}

template <class T>
T* Node::get() const {
    for (const auto& b : behaviours_) {
        if (auto* t = behaviour_cast<T>(b.get()); t && !b->destroy_pending()) return t;
    }
    return nullptr;
}

template <class T>
T* Node::get_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (const auto& c : children_) {
        if (T* t = c->get_in_children<T>(include_inactive)) return t;
    }
    return nullptr;
}

template <class T>
T* Node::get_in_parents() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (T* t = n->get<T>()) return t;
    }
    return nullptr;
}

template <class T>
void Node::get_all_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (const auto& b : behaviours_) {
        if (auto* t = behaviour_cast<T>(b.get()); t && !b->destroy_pending()) out.push_back(t);
    }
    for (const auto& c : children_) c->get_all_in_children<T>(out, include_inactive);
}

}  // namespace vb
