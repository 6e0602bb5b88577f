#pragma once
#include "engine/core/math.h"
#include "engine/tween/tweens.h"

namespace vb {

class Material;

// Tweens the material's main colour; the tween is dropped if the material goes away first.
Tween tween_color(Tweens& tweens, Material& material, const Vec4& to, float time);

}  // namespace vb
