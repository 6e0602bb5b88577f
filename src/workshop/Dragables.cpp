/*
 * Moves a bench object along with the pointer and can put it back afterwards. A grab saves the
 * local pose and starts the drag, drag steps then set the world position on the unlocked axes, and
 * a release restores the saved pose if that is allowed. Drag steps do nothing until a grab has
 * been accepted.
 */
#include "workshop/Dragables.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/smooth_damp.h"

namespace {

// Smoothing time 0 is raised to the minimum, so the object lands on the pointer in one frame.
constexpr float kDragSmoothTime = 0.0f;

// Exact comparison works because -999 is stored exactly in a float.
float keep_or(float wanted, float kept) { return wanted == Dragables::kUnset ? kept : wanted; }

// Both bounds -999: the axis is free. A single -999 is an ordinary bound.
float clamp_axis(float v, const vb::Vec2& limit) {
    if (limit.x == Dragables::kUnset && limit.y == Dragables::kUnset) return v;
    if (v < limit.x) return limit.x;
    if (v > limit.y) return limit.y;
    return v;
}

}  // namespace

void Dragables::OnTabObject() {
    if (!_isTabAllowed) return;
    vb::Node& n = node();
    // Saved before the grab offset is applied, so a release returns to the pose before the grab.
    _oldLocation = n.local_position();
    _oldRotation = n.local_euler();
    n.set_local_position({keep_or(_grabLocation.x, _oldLocation.x), keep_or(_grabLocation.y, _oldLocation.y),
                          keep_or(_grabLocation.z, _oldLocation.z)});
    _isDragging = true;
}

void Dragables::OnDrag(const vb::Ray& mousePoint, float initialDistance) {
    if (!_isDragging) return;
    vb::Node& n = node();
    // Keeps the object at its grab distance along the pointer's ray; locked axes then take their
    // current world value instead.
    const vb::Vec3 p = mousePoint.origin + mousePoint.direction * initialDistance;
    const vb::Vec3 now = n.position();
    vb::Vec3 target{_canMoveX ? p.x : now.x, _canMoveY ? p.y : now.y, _canMoveZ ? p.z : now.z};
    if (_directionLimit) {
        if (_canMoveX) target.x = clamp_axis(target.x, _limitXMovement);
        if (_canMoveY) target.y = clamp_axis(target.y, _limitYMovement);
        if (_canMoveZ) target.z = clamp_axis(target.z, _limitZMovement);
    }
    const float dt = world().time().delta();
    n.set_position(vb::smooth_damp(now, target, _velocity, kDragSmoothTime, vb::kUnlimited, dt));
}

void Dragables::OnReleaseObject() {
    _isDragging = false;
    if (!_backToOriginalAllowed) return;
    node().set_local_position(_oldLocation);
    node().set_local_euler(_oldRotation);
}

// Also cancels the return, so a later release leaves the object where it is now.
void Dragables::MakeAllMovementDead() {
    _isDragging = false;
    _canMoveX = _canMoveY = _canMoveZ = false;
    _backToOriginalAllowed = false;
}
