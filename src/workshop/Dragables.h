#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/scene3d/geometry.h"

namespace vb {
class Bindings;
}

// The base of everything a finger can drag on the bench. The drag router calls the three virtual
// steps; the settings (axis locks, grab location, limits, return to the start pose) come from
// the scene. -999 marks a coordinate or a limit that is not set.
class Dragables : public vb::Behaviour {
public:
    static constexpr float kUnset = -999.0f;

    vb::Vec3 _grabLocation{kUnset, kUnset, kUnset};
    bool _canMoveX = false;
    bool _canMoveY = false;
    bool _canMoveZ = false;
    bool _backToOriginalAllowed = false;
    bool _isDragging = false;
    bool _isComplete = false;
    bool _isTabAllowed = true;
    vb::Vec3 _oldLocation{0.0f};
    vb::Vec3 _oldRotation{0.0f};
    vb::Vec3 _fixLocation{0.0f};
    vb::Vec3 _fixRotation{kUnset, kUnset, kUnset};
    bool _directionLimit = false;
    vb::Vec2 _limitXMovement{kUnset, kUnset};  // (min, max) in world units
    vb::Vec2 _limitYMovement{kUnset, kUnset};
    vb::Vec2 _limitZMovement{kUnset, kUnset};
    vb::Vec3 _velocity{0.0f};
    float dist = 0.0f;

    bool BackToOriginalAllowed() const { return _backToOriginalAllowed; }
    void BackToOriginalAllowed(bool v) { _backToOriginalAllowed = v; }
    bool IsDragging() const { return _isDragging; }
    void IsDragging(bool v) { _isDragging = v; }
    bool IsTabAllowed() const { return _isTabAllowed; }
    void IsTabAllowed(bool v) { _isTabAllowed = v; }

    virtual void OnTabObject();
    virtual void OnDrag(const vb::Ray& mousePoint, float initialDistance);
    virtual void OnReleaseObject();

    // For controls wired in the scene: stop following the pointer on every axis.
    void MakeAllMovementDead();
};

// What scripts may reach of Dragables (Dragables_bindings.cpp).
void bind_Dragables(vb::Bindings& bindings);
