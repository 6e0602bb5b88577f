#include <array>
#include <cmath>

#include "engine/scene3d/physics3d.h"

namespace vb {

namespace {

// Normals steeper than this count as floor or ceiling (45 degrees).
constexpr float kFloorNormalY = 0.7f;
constexpr int kResolveRounds = 4;
constexpr int kMaxSubsteps = 64;

}  // namespace

// Colliders touched during one move; on the stack so that a hit handler may move again.
struct CapsuleMover::Touches {
    std::array<BoxCollider*, 16> items{};
    std::size_t count = 0;
    void add(BoxCollider* c) {
        for (std::size_t i = 0; i < count; ++i) {
            if (items[i] == c) return;
        }
        if (count < items.size()) items[count++] = c;
    }
};

CapsuleMover::CapsuleMover(float radius, float height, float step_offset)
    : radius_(radius), height_(height), step_offset_(step_offset) {}

Capsule CapsuleMover::world_capsule() const {
    const Vec3 middle = node().position() + center_;
    const float half_core = std::max(0.0f, height_ * 0.5f - radius_);
    return Capsule{middle - kUp * half_core, middle + kUp * half_core, radius_};
}

void CapsuleMover::resolve(Vec3& middle, Touches& touched) {
    const float half_core = std::max(0.0f, height_ * 0.5f - radius_);
    for (int round = 0; round < kResolveRounds; ++round) {
        bool pushed = false;
        const auto& colliders = world().service<Physics3D>().colliders();
        for (BoxCollider* c : colliders) {
            if (!c->takes_part() || c->is_trigger() || &c->node() == &node()) continue;
            const Capsule capsule{middle - kUp * half_core, middle + kUp * half_core, radius_};
            const auto pen = capsule_box(capsule, c->world_box(), skin_);
            if (!pen) continue;
            touched.add(c);
            if (pen->normal.y > kFloorNormalY) {
                contacts_ |= kContactBelow;
            } else if (pen->normal.y < -kFloorNormalY) {
                contacts_ |= kContactAbove;
            } else {
                contacts_ |= kContactSides;
            }
            if (pen->depth > 0.0f) {
                middle += pen->normal * pen->depth;
                pushed = true;
            }
        }
        if (!pushed) break;
    }
}

void CapsuleMover::sweep(Vec3& middle, const Vec3& displacement, Touches& touched) {
    const float length = glm::length(displacement);
    if (length < 1e-7f) return;
    // Short steps keep the core segment out of thin boxes, so push-out never picks the far side.
    const float step_length = std::max(radius_ * 0.5f, 1e-3f);
    const int steps = std::clamp(static_cast<int>(std::ceil(length / step_length)), 1, kMaxSubsteps);
    const Vec3 step = displacement / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        middle += step;
        resolve(middle, touched);
    }
}

std::uint8_t CapsuleMover::move(const Vec3& displacement) {
    contacts_ = kContactNone;
    grounded_ = false;
    if (!detect_collisions_) {
        node().set_position(node().position() + displacement);
        return contacts_;
    }
    Touches touched;
    Vec3 middle = node().position() + center_;
    const Vec3 horizontal(displacement.x, 0.0f, displacement.z);
    // Climb by lifting first, walking, then settling back down by the same lift.
    const float lift = glm::length(horizontal) > 1e-6f ? std::max(step_offset_, 0.0f) : 0.0f;
    sweep(middle, kUp * (std::max(displacement.y, 0.0f) + lift), touched);
    sweep(middle, horizontal, touched);
    sweep(middle, -kUp * (std::max(-displacement.y, 0.0f) + lift), touched);
    resolve(middle, touched);
    node().set_position(middle - center_);
    grounded_ = (contacts_ & kContactBelow) != 0;

    for (std::size_t i = 0; i < touched.count; ++i) {
        Node& other = touched.items[i]->node();
        for (std::size_t k = 0; k < node().behaviours().size(); ++k) {
            Behaviour* b = node().behaviours()[k].get();
            if (b && b->is_active_and_enabled()) b->on_mover_hit(other);
        }
    }
    return contacts_;
}

}  // namespace vb
