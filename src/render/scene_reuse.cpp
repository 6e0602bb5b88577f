#include "render/scene_reuse.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace vb::render {
namespace {

bool same_draw(const SceneDraw& a, const SceneDraw& b) {
    return a.mesh == b.mesh && a.submesh == b.submesh && a.texture == b.texture && a.model == b.model &&
           a.colour == b.colour && a.emission == b.emission && a.transparent == b.transparent && a.unlit == b.unlit &&
           a.solid == b.solid;
}

bool same_particle(const ParticleDraw& a, const ParticleDraw& b) {
    return a.position == b.position && a.size == b.size && a.colour == b.colour;
}

// Where a solid UI rectangle hides the scene.
Vec4 cover_of(const UiDraw& d) {
    const float x0 = std::max(d.rect.x, d.clip.x), y0 = std::max(d.rect.y, d.clip.y);
    const float x1 = std::min(d.rect.x + d.rect.z, d.clip.x + d.clip.z);
    const float y1 = std::min(d.rect.y + d.rect.w, d.clip.y + d.clip.w);
    return {x0, y0, x1, y1};
}

}  // namespace

bool SceneReuse::same_as_last(const SceneFrame& scene, std::span<const UiDraw> ui, const Inputs& inputs) {
    bool same = known_ && key_.view == scene.view && key_.projection == scene.projection &&
                key_.clear_colour == scene.clear_colour && key_.light_direction == scene.light_direction &&
                key_.light_colour == scene.light_colour && key_.ambient == scene.ambient && key_.bloom == scene.bloom &&
                key_.bloom_intensity == scene.bloom_intensity && key_.bloom_threshold == scene.bloom_threshold &&
                key_.inputs.width == inputs.width && key_.inputs.height == inputs.height &&
                key_.inputs.has_depth == inputs.has_depth && key_.inputs.uploads == inputs.uploads &&
                key_.inputs.meshes == inputs.meshes && draws_.size() == scene.draws.size() &&
                particles_.size() == scene.particles.size() &&
                std::equal(draws_.begin(), draws_.end(), scene.draws.begin(), same_draw) &&
                std::equal(particles_.begin(), particles_.end(), scene.particles.begin(), same_particle);
    std::size_t covers = 0;
    for (const UiDraw& d : ui) {
        if (!d.covers) continue;
        const Vec4 c = cover_of(d);
        if (covers < covers_.size()) {
            same = same && covers_[covers] == c;
            covers_[covers] = c;
        } else {
            same = false;
            covers_.push_back(c);
        }
        ++covers;
    }
    same = same && covers == covers_.size();
    covers_.resize(covers);
    if (!same) {
        key_ = {scene.view,    scene.projection, scene.clear_colour,    scene.light_direction, scene.light_colour,
                scene.ambient, scene.bloom,      scene.bloom_intensity, scene.bloom_threshold, inputs};
        draws_.assign(scene.draws.begin(), scene.draws.end());
        particles_.assign(scene.particles.begin(), scene.particles.end());
        image_valid_ = false;
    }
    known_ = true;
    return same;
}

void SceneReuse::keep(std::uint32_t fbo, int width, int height) {
    if (!image_.ensure(width, height, false, false)) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, image_.fbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    image_valid_ = true;
}

void SceneReuse::restore(std::uint32_t fbo, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, image_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
}

void SceneReuse::warm() {
    // Not a power of two, as a frame's sides are not: the driver's code for a picture depends on it.
    constexpr int kSide = 12;
    keep(0, kSide, kSide);
    restore(0, kSide, kSide);
    // Nothing is kept: the next still frame keeps its own.
    image_valid_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace vb::render
