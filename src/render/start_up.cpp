#include "render/start_up.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

#include "render/glow_pass.h"
#include "render/scene_pass.h"
#include "render/scene_reuse.h"

namespace vb::render {
namespace {

constexpr int kPrograms = ScenePass::kPrograms + GlowPass::kPrograms;
constexpr int kBuildSteps = kPrograms + 1;  // then the settings and the particle draw

}  // namespace

int SceneStartUp::steps_left() const {
    if (built_ >= kBuildSteps && !ready_) return 0;  // no 3D on this driver: nothing to warm
    return (kBuildSteps - std::min(built_, kBuildSteps)) + (GlowPass::kSteps - glow_warmed_) + (reuse_warmed_ ? 0 : 1);
}

void SceneStartUp::glow_drawn() { glow_warmed_ = GlowPass::kSteps; }

bool SceneStartUp::step(ScenePass& scene, GlowPass& glow, SceneReuse& reuse) {
    if (built_ >= kBuildSteps) {
        // Then, with time still to spare, the glow's steps drawn once each, then the copies.
        if (ready_ && glow_warmed_ < GlowPass::kSteps) {
            glow.warm(glow_warmed_++);
        } else if (ready_ && !reuse_warmed_) {
            reuse.warm();
            reuse_warmed_ = true;
        }
        return ready_;
    }
    return build_step(scene, glow);
}

bool SceneStartUp::build_step(ScenePass& scene, GlowPass& glow) {
    if (built_ < kPrograms) {
        const int program = built_++;
        if (program < ScenePass::kPrograms)
            scene.make_program(program);
        else
            glow.make_program(program - ScenePass::kPrograms);
        return false;
    }
    ++built_;
    if (!scene.built() || !glow.built()) {
        std::fprintf(stderr,
                     "voltbench: the 3D scene cannot be drawn: its shaders do not build on this OpenGL "
                     "driver; the screens still work\n");
        return false;
    }
    glow.finish_start_up();
    scene.finish_start_up();
    ready_ = true;
    // Every program is built: nothing compiles after this.
    glReleaseShaderCompiler();
    return true;
}

bool SceneStartUp::finish(ScenePass& scene, GlowPass& glow) {
    while (built_ < kBuildSteps) build_step(scene, glow);
    return ready_;
}

}  // namespace vb::render
