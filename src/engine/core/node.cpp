/*
 * Keeps a tree of named nodes in which a parent owns its children and the world owns the roots.
 * Poses are stored relative to the parent, and world values are worked out on request by climbing
 * to the root, so a moved parent carries its subtree along without touching it. Activity runs the
 * other way: refresh_active stores the result in each node, pushes it down the tree and tells the
 * world of changes. Reparenting has to bring both up to date.
 */
#include "engine/core/node.h"

#include <algorithm>

#include "engine/core/world.h"

namespace vb {

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Node::~Node() = default;

void Node::set_layer_recursive(int layer) {
    layer_ = layer;
    for (auto& c : children_) c->set_layer_recursive(layer);
}

void Node::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    refresh_active(parent_ ? parent_->active_in_hierarchy_ : true);
}

void Node::refresh_active(bool parent_active) {
    const bool now = parent_active && active_self_;
    // Children depend on this node only through this value, so an unchanged result ends the walk
    // here.
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    if (now) {
        world_->node_became_active(*this);
    } else {
        world_->node_became_inactive(*this);
    }
    // Hooks above may have changed our own state again; children follow what holds now.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // By index, with the size read again each round, because a hook may add or remove
        // children, which would invalidate iterators.
        children_[i]->refresh_active(active_in_hierarchy_);
    }
}

Mat4 Node::local_matrix() const {
    // Read right to left: a point is scaled, then rotated, then moved.
    return glm::translate(Mat4(1.0f), local_position_ + rest_offset()) * glm::mat4_cast(local_rotation_) *
           glm::scale(Mat4(1.0f), local_scale_);
}

Mat4 Node::local_to_world() const {
    const Mat4 local = local_matrix();
    return parent_ ? parent_->local_to_world() * local : local;
}

Mat4 Node::world_to_local() const { return glm::inverse(local_to_world()); }

Vec3 Node::position() const {
    const Vec3 local = local_position_ + rest_offset();
    return parent_ ? parent_->transform_point(local) : local;
}

void Node::set_position(const Vec3& p) {
    // position() adds the rest offset, so it is taken off here: with an unturned, unscaled parent
    // at x 10 and an offset of 2, p = 15 stores 3, and reading gives 10 + 3 + 2.
    local_position_ = (parent_ ? parent_->inverse_transform_point(p) : p) - rest_offset();
    moved();
}

// A rest pose follows its parent's layout, which moves without a word to the node: never settled.
bool Node::pose_changed_since(std::uint64_t stamp) const {
    // An ancestor's move changes this node's world pose too, so the climb goes up to the root.
    for (const Node* n = this; n; n = n->parent_) {
        if (n->moved_at_ > stamp || n->rest_pose_) return true;
    }
    return false;
}

Quat Node::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * local_rotation_) : local_rotation_;
}

void Node::set_rotation(const Quat& q) {
    local_rotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
    moved();
}

// Multiplied axis by axis without regard to rotation, so it is exact only while no turned node
// sits under an unevenly scaled one.
Vec3 Node::lossy_scale() const { return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_; }

Vec3 Node::transform_point(const Vec3& p) const { return Vec3(local_to_world() * Vec4(p, 1.0f)); }

Vec3 Node::inverse_transform_point(const Vec3& p) const { return Vec3(world_to_local() * Vec4(p, 1.0f)); }

// Rotation only: neither scale nor position enters, so the length of `d` is kept.
Vec3 Node::transform_direction(const Vec3& d) const { return rotation() * d; }

Node* Node::child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }

Node& Node::add_child(std::string name) { return world_->create_node(std::move(name), this); }

std::unique_ptr<Node> Node::release_from_parent() {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership leaves the list before the erase, which would otherwise destroy this node; the
    // caller must keep the returned pointer for the same reason.
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    moved();
    return self;
}

void Node::adopt(std::unique_ptr<Node> child) {
    child->parent_ = this;
    child->moved();
    children_.push_back(std::move(child));
}

void Node::set_parent(Node* parent, bool keep_world_pose) {
    if (parent == parent_) return;
    // Hanging a node beneath itself would make a loop that no climb to the root could leave.
    if (parent && (parent == this || parent->is_descendant_of(*this))) return;
    // The world pose is read while the old parent is still attached; after the release it would be
    // measured against nothing.
    const Vec3 p = position();
    const Quat r = rotation();
    const Vec3 s = lossy_scale();
    std::unique_ptr<Node> self = release_from_parent();
    if (parent) {
        parent->adopt(std::move(self));
    } else {
        world_->roots_.push_back(std::move(self));
    }
    if (keep_world_pose) {
        set_position(p);
        set_rotation(r);
        const Vec3 ps = parent ? parent->lossy_scale() : Vec3(1.0f);
        // Under a parent scale of 2, a world scale of 6 becomes a local 3. An axis the parent
        // flattens to 0 can't be divided back and takes the world value.
        local_scale_ = Vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
        moved();
    }
    refresh_active(parent ? parent->active_in_hierarchy_ : true);
}

int Node::sibling_index() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void Node::set_sibling_index(int index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    const int from = sibling_index();
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    std::unique_ptr<Node> self = std::move(list[from]);
    list.erase(list.begin() + from);
    // `to` is the final place, counted after the removal: moving A from 0 to 2 in A B C D leaves B
    // C D, then B C A D.
    list.insert(list.begin() + to, std::move(self));
}

bool Node::is_descendant_of(const Node& ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_) {
        if (n == &ancestor) return true;
    }
    return false;
}

// Each part between slashes names a direct child, and the first of several with the same name
// wins. An empty path gives this node itself.
Node* Node::find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& c : at->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(at);
}

// Depth first, this node included, so a match deep under the first child comes before the second
// child.
Node* Node::find_deep(std::string_view name) {
    if (name_ == name) return this;
    for (auto& c : children_) {
        if (Node* n = c->find_deep(name)) return n;
    }
    return nullptr;
}

std::string Node::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void Node::attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& b = *behaviour;
    b.node_ = this;
    // typeid on the reference yields the behaviour's actual derived class. Node and class are both
    // set before the world is told of it.
    b.class_ = &detail::BehaviourClass::of(typeid(b));
    if (const auto* pose = dynamic_cast<const RestPose*>(&b)) {
        rest_pose_ = pose;
        moved();
    }
    behaviours_.push_back(std::move(behaviour));
    world_->register_behaviour(b);
}

}  // namespace vb
