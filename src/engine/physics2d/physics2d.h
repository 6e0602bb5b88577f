#pragma once
#include <memory>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

class b2Body;
class b2Fixture;

namespace vb {

// 2D physics for UI panels, on Box2D.
//
// Units. The game speaks canvas units (the 1280x720 reference canvas) everywhere: positions,
// sizes, velocities (units/s), gravity and accelerations (units/s^2), forces (kg units/s^2).
// Box2D is tuned for bodies of 0.1 to 10 m, so inside it 100 canvas units are one metre: a
// 100-unit ball is 1 m, the whole canvas 12.8 x 7.2 m. Angles are degrees, counter-clockwise.
//
// Frame. A node with a UiRect is where its pivot is laid out in its canvas, and the body moves
// it through its anchored position; a node without one is placed by its transform, relative to
// the root of its tree. Either way bodies under different containers of one panel meet where
// they are drawn. The node is the source of truth when the game moves it; the body writes back
// after each step. Rotation is the node's turn about z (x and y turns are flattened).
inline constexpr float kCanvasUnitsPerMetre = 100.0f;

enum class BodyType2D { Static, Kinematic, Dynamic };

class Body2D;
class Collider2D;

// Owns the Box2D world and steps it at each fixed physics step (after the behaviours'
// physics-step hooks); contacts and triggers found in the step are delivered right after it.
class Physics2D : public Service {
public:
    Physics2D();
    ~Physics2D() override;

    // Canvas units per second squared. The default (0, -9.81) is what the panels' gravity
    // scales were tuned against (the flappy bird falls at scale 150).
    void set_gravity(Vec2 gravity);
    Vec2 gravity() const;
    std::size_t body_count() const;

    void on_physics_step(World& world, float dt) override;
    void on_node_destroyed(Node& node) override;

private:
    friend class Body2D;
    friend class Collider2D;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A body on a UI node. Without one, a node's colliders form a static body.
class Body2D : public Behaviour {
public:
    explicit Body2D(BodyType2D type = BodyType2D::Dynamic) : type_(type) {}

    BodyType2D type() const { return type_; }
    void set_type(BodyType2D type);

    Vec2 velocity() const;  // canvas units per second
    void set_velocity(Vec2 velocity);
    float angular_velocity() const;  // degrees per second, counter-clockwise
    void set_angular_velocity(float degrees_per_second);
    float gravity_scale() const { return gravity_scale_; }
    void set_gravity_scale(float scale);
    // Whatever the colliders' sizes: 1 kg unless set.
    float mass() const { return mass_; }
    void set_mass(float kg);
    bool fixed_rotation() const { return fixed_rotation_; }
    void set_fixed_rotation(bool fixed);
    // Defaults: no linear damping, a little angular (0.05) so that spins die down.
    void set_damping(float linear, float angular);

    // A force that acts during the next physics step only: the velocity changes by
    // force x step / mass (canvas units), unlike an impulse.
    void add_force(Vec2 force);

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

private:
    friend class Physics2D;
    void apply_settings();

    BodyType2D type_;
    Vec2 velocity_{0.0f};
    float angular_velocity_ = 0.0f;
    float gravity_scale_ = 1.0f;
    float mass_ = 1.0f;
    float linear_damping_ = 0.0f;
    float angular_damping_ = 0.05f;
    bool fixed_rotation_ = false;
    Vec2 pending_force_{0.0f};
    b2Body* body_ = nullptr;  // while enabled
};

// Shared settings of a node's colliders. A trigger reports overlaps (on_trigger_2d) and pushes
// nothing; a solid collider reports contacts (on_contact_2d). Changes made while the collider
// is enabled take effect at once; a changed node scale needs refresh().
class Collider2D : public Behaviour {
public:
    bool trigger() const { return trigger_; }
    void set_trigger(bool trigger);
    float friction() const { return friction_; }
    void set_friction(float friction);
    float bounciness() const { return bounciness_; }  // restitution, 0..1
    void set_bounciness(float bounciness);
    Vec2 offset() const { return offset_; }  // canvas units, in the node's frame
    void set_offset(Vec2 offset);
    void refresh();

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    friend class Physics2D;
    // `scale` is the node's scale in its canvas.
    virtual b2Fixture* create_fixture(b2Body& body, Vec2 scale) const = 0;

    bool trigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    Vec2 offset_{0.0f};
    b2Fixture* fixture_ = nullptr;
};

// A box: the node's UI rectangle unless a size is given (100 x 100 when neither is known).
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size) : size_(size) {}
    Vec2 size() const;
    void set_size(Vec2 size);

private:
    b2Fixture* create_fixture(b2Body& body, Vec2 scale) const override;
    std::optional<Vec2> size_;
};

// A circle: half the UI rectangle's smaller side unless a radius is given (50 when neither is).
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}
    float radius() const;
    void set_radius(float radius);

private:
    b2Fixture* create_fixture(b2Body& body, Vec2 scale) const override;
    std::optional<float> radius_;
};

}  // namespace vb
