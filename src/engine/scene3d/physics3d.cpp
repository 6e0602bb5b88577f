/*
 * Colliders and bodies enter the service's lists when they are created and leave them when
 * destroyed, so the raw pointers held there last as long as the behaviours do. Ray casts walk the
 * collider list and pointer presses go through a ray cast; the physics step walks the body list. A
 * press leaves its node in pressed_, which the later release reads and clears. Moves asked of a
 * body wait in its optionals until the step applies them.
 */
#include "engine/scene3d/physics3d.h"

#include "engine/scene3d/camera.h"

namespace vb {

// ---- BoxCollider

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : center_(center), size_(size) {}

int BoxCollider::layer() const { return node().layer(); }

const OrientedBox& BoxCollider::world_box() const {
    // Two things make the box stale: a setter that cleared box_made_, or a pose change since the
    // stamp was taken.
    if (!box_made_ || node().pose_changed_since(box_stamp_)) {
        box_ = OrientedBox::from_local(node().local_to_world(), center_, size_);
        box_stamp_ = Node::pose_stamp();
        box_made_ = true;
    }
    return box_;
}

void BoxCollider::on_created() { world().service<Physics3D>().add(*this); }

void BoxCollider::on_destroyed() {
    // The service is looked up, not demanded: with none found there is no list to leave.
    if (auto* physics = world().find_service<Physics3D>()) physics->remove(*this);
}

// ---- PhysicsBody

void PhysicsBody::move_rotation(const Quat& rotation) { pending_rotation_ = glm::normalize(rotation); }

void PhysicsBody::move_position(const Vec3& position) { pending_position_ = position; }

void PhysicsBody::on_created() { world().service<Physics3D>().add(*this); }

void PhysicsBody::on_destroyed() {
    if (auto* physics = world().find_service<Physics3D>()) physics->remove(*this);
}

void PhysicsBody::apply_pending() {
    // Position and rotation wait separately, so a body asked only to turn keeps its position. Both
    // are cleared afterwards, so a request is applied once.
    if (pending_position_) node().set_position(*pending_position_);
    if (pending_rotation_) node().set_rotation(*pending_rotation_);
    pending_position_.reset();
    pending_rotation_.reset();
}

// ---- Physics3D

namespace {

// The range test must come before the shift, which is undefined for a negative layer or one of 32
// and up. Layer 2 against the default mask gives false, as its bit, value 4, is cleared there.
bool on_mask(int layer, std::uint32_t mask) { return layer >= 0 && layer < 32 && (mask & layer_bit(layer)) != 0; }

template <class Hook>
void deliver(Node& node, Hook hook) {
    // By index: a handler may add behaviours to the node.
    for (std::size_t i = 0; i < node.behaviours().size(); ++i) {
        Behaviour* b = node.behaviours()[i].get();
        if (b && b->is_active_and_enabled()) hook(*b);
    }
}

}  // namespace

Physics3D::Physics3D(World&) {
    colliders_.reserve(64);
    bodies_.reserve(8);
}

void Physics3D::add(BoxCollider& c) { colliders_.push_back(&c); }
void Physics3D::remove(BoxCollider& c) { std::erase(colliders_, &c); }
void Physics3D::add(PhysicsBody& b) { bodies_.push_back(&b); }
void Physics3D::remove(PhysicsBody& b) { std::erase(bodies_, &b); }

std::optional<RayHit> Physics3D::raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                         std::uint32_t layer_mask, bool include_triggers) const {
    const float length = glm::length(direction);
    // Written as negated comparisons so that a NaN length or distance is turned away too. A zero
    // direction would otherwise be divided by its own length below.
    if (!(length > 1e-12f) || !(max_distance >= 0.0f)) return std::nullopt;
    return raycast(Ray{origin, direction / length}, max_distance, layer_mask, include_triggers);
}

std::optional<RayHit> Physics3D::raycast(const Ray& ray, float max_distance, std::uint32_t layer_mask,
                                         bool include_triggers) const {
    std::optional<RayHit> best;
    for (BoxCollider* c : colliders_) {
        if (!c->takes_part() || (c->is_trigger() && !include_triggers) || !on_mask(c->layer(), layer_mask)) continue;
        // The reach shrinks to the best hit so far, and a tie keeps the collider registered first:
        // with hits at 5, 3 and 3, the second one is returned.
        const float reach = best ? best->distance : max_distance;
        const auto hit = ray_box(ray, c->world_box(), reach);
        if (!hit || (best && hit->distance >= best->distance)) continue;
        best = RayHit{c, &c->node(), ray.point_at(hit->distance), hit->normal, hit->distance};
    }
    return best;
}

void Physics3D::on_input(World& world) {
    const Input& input = world.input();
    // A release that came before this frame's press must finish the old press first, since the new
    // press overwrites pressed_. In the other order it is handled at the end.
    if (input.pointer_release_first()) release_pressed(input.pointer_position());
    if (input.pointer_pressed() && !input.pointer_over_ui()) {
        // Cleared before the cast, so a press that hits nothing leaves no earlier node to receive
        // the release.
        pressed_ = nullptr;
        if (Camera* camera = Camera::main(world)) {
            const PointerEvent event{0, input.pointer_position()};
            if (const auto hit = raycast(camera->screen_ray(input.pointer_position()))) {
                pressed_ = hit->node->ref();
                deliver(*hit->node, [&](Behaviour& b) { b.on_pointer_down(event); });
            }
        }
    }
    if (input.pointer_released() && !input.pointer_release_first()) release_pressed(input.pointer_position());
}

void Physics3D::release_pressed(Vec2 at) {
    if (Node* node = pressed_.get()) {
        const PointerEvent event{0, at};
        deliver(*node, [&](Behaviour& b) { b.on_pointer_up(event); });
    }
    pressed_ = nullptr;
}

void Physics3D::on_physics_step(World&, float) {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        PhysicsBody* body = bodies_[i];
        // A body that is inactive at this step keeps its request until a step finds it active.
        if (body->is_active_and_enabled() && body->has_pending_move()) body->apply_pending();
    }
}

}  // namespace vb
