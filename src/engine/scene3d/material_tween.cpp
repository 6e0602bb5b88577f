#include "engine/scene3d/material_tween.h"

#include "engine/scene3d/material.h"

namespace vb {

Tween tween_color(Tweens& tweens, Material& material, const Vec4& to, float time) {
    Material* m = &material;  // guarded by the material's own lifetime below
    return tweens.color([m] { return m->color(); }, [m](const Vec4& c) { m->set_color(c); }, to, time,
                        material.lifetime());
}

}  // namespace vb
