#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/scene3d/geometry.h"

namespace vb {

class BoxCollider;
class CapsuleMover;
class PhysicsBody;

// Layers are the node's layer (0..31); a mask holds one bit per layer.
inline constexpr int kIgnoreRaycastLayer = 2;
constexpr std::uint32_t layer_bit(int layer) { return 1u << static_cast<unsigned>(layer); }
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// What pointer rays and a plain raycast test: every layer but "Ignore Raycast".
inline constexpr std::uint32_t kDefaultRaycastLayers = kAllLayers & ~layer_bit(kIgnoreRaycastLayer);
// Ray reach without a limit.
inline constexpr float kUnlimitedReach = std::numeric_limits<float>::infinity();

// A box in the node's local space (rotated and scaled with it). The behaviour's enabled flag is
// the collider's enabled flag; a trigger is skipped by movers and, unless asked, by ray casts.
class BoxCollider : public Behaviour {
public:
    explicit BoxCollider(Vec3 size = Vec3(1.0f), Vec3 center = Vec3(0.0f));

    const Vec3& center() const { return center_; }
    void set_center(const Vec3& c) {
        center_ = c;
        box_made_ = false;
    }
    const Vec3& size() const { return size_; }
    void set_size(const Vec3& s) {
        size_ = s;
        box_made_ = false;
    }
    bool is_trigger() const { return trigger_; }
    void set_trigger(bool trigger) { trigger_ = trigger; }
    int layer() const;
    // Enabled, on an active node, not being destroyed.
    bool takes_part() const { return is_active_and_enabled(); }
    // Kept while nothing moves the node or a parent: a mover's sweep asks for every box many
    // times a frame, and most colliders (tables, walls, shelves) never move.
    const OrientedBox& world_box() const;

protected:
    void on_created() override;
    void on_destroyed() override;

private:
    Vec3 center_;
    Vec3 size_;
    bool trigger_ = false;
    mutable OrientedBox box_{};
    mutable std::uint64_t box_stamp_ = 0;  // Node::pose_stamp() when box_ was made
    mutable bool box_made_ = false;
};

// The hit's pointers are good for this frame; hold a Ref to keep one longer.
struct RayHit {
    BoxCollider* collider = nullptr;
    Node* node = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

// World-wide 3D collision: ray casts, pointer presses on colliders, and kinematic bodies.
//
// Pointer presses: in the input stage, when the primary pointer goes down and is not over UI,
// the nearest collider under it (default layers, no triggers) gets on_pointer_down on every
// behaviour of its node; the release goes on_pointer_up to that same node, wherever the
// pointer is then. The UI event system must be added before this service so that its
// pointer-over-UI flag is fresh when this one reads it.
class Physics3D : public Service {
public:
    explicit Physics3D(World& world);

    // Nearest hit along `direction` (any length, normalised here) within max_distance.
    std::optional<RayHit> raycast(const Vec3& origin, const Vec3& direction, float max_distance = kUnlimitedReach,
                                  std::uint32_t layer_mask = kDefaultRaycastLayers,
                                  bool include_triggers = false) const;
    std::optional<RayHit> raycast(const Ray& ray, float max_distance = kUnlimitedReach,
                                  std::uint32_t layer_mask = kDefaultRaycastLayers,
                                  bool include_triggers = false) const;

    // Every collider that takes part, in registration order (movers walk this).
    const std::vector<BoxCollider*>& colliders() const { return colliders_; }

    void on_input(World& world) override;
    void on_physics_step(World& world, float dt) override;

private:
    friend class BoxCollider;
    friend class PhysicsBody;
    void add(BoxCollider& c);
    void remove(BoxCollider& c);
    void add(PhysicsBody& b);
    void remove(PhysicsBody& b);

    std::vector<BoxCollider*> colliders_;
    std::vector<PhysicsBody*> bodies_;
    void release_pressed(Vec2 at);
    Ref<Node> pressed_;
};

enum MoverContact : std::uint8_t { kContactNone = 0, kContactSides = 1, kContactAbove = 2, kContactBelow = 4 };

// An upright capsule that moves by displacements and collides with non-trigger box colliders.
// Dimensions are in world units (the node's scale is ignored); the capsule is centred on the
// node's position plus `center`. Gravity is the caller's business.
class CapsuleMover : public Behaviour {
public:
    CapsuleMover(float radius = 0.3f, float height = 1.0f, float step_offset = 0.2f);

    float radius() const { return radius_; }
    void set_radius(float r) { radius_ = r; }
    float height() const { return height_; }
    void set_height(float h) { height_ = h; }
    float step_offset() const { return step_offset_; }
    void set_step_offset(float s) { step_offset_ = s; }
    // Contacts within this distance of the surface still count as touching.
    float skin() const { return skin_; }
    void set_skin(float s) { skin_ = s; }
    const Vec3& center() const { return center_; }
    void set_center(const Vec3& c) { center_ = c; }
    // Off: move() goes straight through everything and touches nothing.
    bool detect_collisions() const { return detect_collisions_; }
    void set_detect_collisions(bool on) { detect_collisions_ = on; }

    // Moves the node, sliding along boxes and climbing steps up to step_offset. Every collider
    // touched is reported once, after the move, through on_mover_hit on this node's behaviours.
    // Returns the MoverContact bits of the move.
    std::uint8_t move(const Vec3& displacement);
    // Stood on something during the last move.
    bool is_grounded() const { return grounded_; }
    std::uint8_t contacts() const { return contacts_; }
    Capsule world_capsule() const;

private:
    struct Attempt;
    void sweep(Attempt& attempt, const Vec3& displacement, bool vertical) const;
    void resolve(Attempt& attempt, bool vertical) const;
    void walk(Attempt& attempt, const Vec3& displacement, float lift) const;

    float radius_;
    float height_;
    float step_offset_;
    float skin_ = 0.02f;
    Vec3 center_{0.0f};
    bool detect_collisions_ = true;
    bool grounded_ = false;
    std::uint8_t contacts_ = kContactNone;
};

// A kinematic body: the node is posed by the game, and a move-rotation waits for the next
// physics step (after the behaviours' physics-step hooks) to take effect.
class PhysicsBody : public Behaviour {
public:
    void move_rotation(const Quat& rotation);
    void move_position(const Vec3& position);
    bool has_pending_move() const { return pending_rotation_.has_value() || pending_position_.has_value(); }

protected:
    void on_created() override;
    void on_destroyed() override;

private:
    friend class Physics3D;
    void apply_pending();
    std::optional<Quat> pending_rotation_;
    std::optional<Vec3> pending_position_;
};

}  // namespace vb
