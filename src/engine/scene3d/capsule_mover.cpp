#include <array>
#include <cmath>
#include <limits>

#include "engine/scene3d/physics3d.h"

namespace vb {

namespace {

// Normals steeper than this count as floor or ceiling (45 degrees).
constexpr float kFloorNormalY = 0.7f;
constexpr int kResolveRounds = 4;
constexpr int kMaxSubsteps = 64;
constexpr float kProgressEpsilon = 1e-4f;

}  // namespace

// One candidate outcome of a move. Touches live on the stack so that a hit handler may move again.
struct CapsuleMover::Attempt {
    // Looked up once a move: resolve() runs for every substep of every sweep.
    const std::vector<BoxCollider*>* colliders = nullptr;
    Vec3 middle{0.0f};
    std::array<BoxCollider*, 16> touched{};
    std::size_t touched_count = 0;
    std::uint8_t contacts = kContactNone;
    bool supported = false;
    float support_y = -std::numeric_limits<float>::infinity();  // highest floor contact landed on
    float step_top = -std::numeric_limits<float>::infinity();   // edges up to here are ground

    void touch(BoxCollider* c) {
        for (std::size_t i = 0; i < touched_count; ++i) {
            if (touched[i] == c) return;
        }
        if (touched_count < touched.size()) touched[touched_count++] = c;
    }
};

CapsuleMover::CapsuleMover(float radius, float height, float step_offset)
    : radius_(radius), height_(height), step_offset_(step_offset) {}

Capsule CapsuleMover::world_capsule() const {
    const Vec3 middle = node().position() + center_;
    const float half_core = std::max(0.0f, height_ * 0.5f - radius_);
    return Capsule{middle - kUp * half_core, middle + kUp * half_core, radius_};
}

// Floors and ceilings push only along y and only in vertical passes, so that landing on an edge
// does not shove the capsule sideways; everything else pushes only sideways, so that a ledge
// taller than the step offset is a wall rather than a ramp. Climbing is left to move()'s lift.
void CapsuleMover::resolve(Attempt& at, bool vertical) const {
    const float half_core = std::max(0.0f, height_ * 0.5f - radius_);
    const auto& colliders = *at.colliders;
    for (int round = 0; round < kResolveRounds; ++round) {
        bool pushed = false;
        for (BoxCollider* c : colliders) {
            if (!c->takes_part() || c->is_trigger() || &c->node() == &node()) continue;
            const OrientedBox& box = c->world_box();
            // Too far apart to touch, whichever way each is turned: most boxes of the shop.
            const float reach = half_core + radius_ + skin_ + glm::length(box.half) + 1e-3f;
            const Vec3 apart = box.center - at.middle;
            if (glm::dot(apart, apart) > reach * reach) continue;
            const Capsule capsule{at.middle - kUp * half_core, at.middle + kUp * half_core, radius_};
            const auto pen = capsule_box(capsule, box, skin_);
            if (!pen) continue;
            at.touch(c);
            const Vec3 n = pen->normal;
            // While climbing, an edge no higher than the step is ground however steep the contact.
            const bool floor = n.y > kFloorNormalY || (vertical && n.y > 0.0f && pen->point.y <= at.step_top);
            const bool ceiling = n.y < -kFloorNormalY;
            at.contacts |= floor ? kContactBelow : ceiling ? kContactAbove : kContactSides;
            if (vertical && floor) {
                at.supported = true;
                at.support_y = std::max(at.support_y, pen->point.y);
            }
            if (pen->depth <= 0.0f) continue;
            Vec3 push;
            if (vertical && (floor || ceiling)) {
                // Straight up or down until the core is one radius from the contact point.
                const Vec3 core = pen->point + n * (pen->gap + radius_);
                const Vec2 across(core.x - pen->point.x, core.z - pen->point.z);
                const float rise = std::sqrt(std::max(0.0f, radius_ * radius_ - glm::dot(across, across)));
                push = Vec3(0.0f, floor ? pen->point.y + rise - core.y : pen->point.y - rise - core.y, 0.0f);
            } else {
                const Vec3 side(n.x, 0.0f, n.z);
                const float side_length = glm::length(side);
                if (side_length < 0.05f) continue;  // a floor or ceiling under a sideways walk
                push = side / side_length * std::min(pen->depth / side_length, radius_);
            }
            at.middle += push;
            pushed = true;
        }
        if (!pushed) break;
    }
}

void CapsuleMover::sweep(Attempt& at, const Vec3& displacement, bool vertical) const {
    const float length = glm::length(displacement);
    if (length < 1e-7f) return;
    // Short steps keep the core segment out of thin boxes, so push-out never picks the far side.
    const float step_length = std::max(radius_ * 0.5f, 1e-3f);
    const int steps = std::clamp(static_cast<int>(std::ceil(length / step_length)), 1, kMaxSubsteps);
    const Vec3 step = displacement / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        at.middle += step;
        resolve(at, vertical);
    }
}

void CapsuleMover::walk(Attempt& at, const Vec3& d, float lift) const {
    sweep(at, kUp * (std::max(d.y, 0.0f) + lift), true);
    sweep(at, Vec3(d.x, 0.0f, d.z), false);
    sweep(at, -kUp * (std::max(-d.y, 0.0f) + lift), true);
    resolve(at, true);
}

std::uint8_t CapsuleMover::move(const Vec3& displacement) {
    contacts_ = kContactNone;
    grounded_ = false;
    if (!detect_collisions_) {
        node().set_position(node().position() + displacement);
        return contacts_;
    }
    const Vec3 start = node().position() + center_;
    const std::vector<BoxCollider*>& colliders = world().service<Physics3D>().colliders();
    Attempt flat;
    flat.colliders = &colliders;
    flat.middle = start;
    walk(flat, displacement, 0.0f);
    Attempt* chosen = &flat;

    // Blocked on the level: try again lifted by the step offset, and keep that only if it got
    // further and came down on something no higher than the step offset above the feet.
    Attempt climb;
    const Vec3 horizontal(displacement.x, 0.0f, displacement.z);
    const float wanted = glm::length(horizontal);
    if (step_offset_ > 0.0f && wanted > 1e-6f) {
        const Vec3 heading = horizontal / wanted;
        const float flat_progress = glm::dot(flat.middle - start, heading);
        if (flat_progress < wanted - kProgressEpsilon) {
            const float feet = start.y - height_ * 0.5f + std::max(displacement.y, 0.0f);
            climb.colliders = &colliders;
            climb.middle = start;
            climb.step_top = feet + step_offset_ + 1e-3f;
            walk(climb, displacement, step_offset_);
            // Stepping off into the air is no climb, unless the capsule was in the air anyway.
            const bool landed = climb.supported ? climb.support_y <= climb.step_top : !flat.supported;
            if (landed && glm::dot(climb.middle - start, heading) > flat_progress + kProgressEpsilon) {
                chosen = &climb;
            }
        }
    }

    node().set_position(chosen->middle - center_);
    contacts_ = chosen->contacts;
    grounded_ = (contacts_ & kContactBelow) != 0;
    const Attempt report = *chosen;  // a handler may move this mover again
    for (std::size_t i = 0; i < report.touched_count; ++i) {
        Node& other = report.touched[i]->node();
        for (std::size_t k = 0; k < node().behaviours().size(); ++k) {
            Behaviour* b = node().behaviours()[k].get();
            if (b && b->is_active_and_enabled()) b->on_mover_hit(other);
        }
    }
    return contacts_;
}

}  // namespace vb
