#pragma once
#include "engine/core/math.h"

namespace vb {

class Node;

// A pointer press or release delivered to a node's behaviours (UI element or 3D collider).
struct PointerEvent {
    int pointer_id = 0;
    Vec2 screen_position{0.0f};  // pixels, top-left origin
};

enum class ContactPhase { Enter, Stay, Exit };

// A 2D contact or trigger overlap; the other node's tag and name are read through `other`.
struct Contact2D {
    Node* other = nullptr;
    ContactPhase phase = ContactPhase::Enter;
    Vec2 normal{0.0f};
};

}  // namespace vb
