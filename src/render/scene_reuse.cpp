/*
 * Decides whether a frame's 3D would look the same as the last one's, and copies that picture out
 * of and back into a framebuffer. same_as_last() compares the new frame with the recorded one,
 * lets changes pass that hidden() proves invisible, and drops the kept image on any other. keep()
 * makes the image valid again, and restore() expects has_image() to have been checked first. The
 * hiding tests read the recorded camera and rectangles, so they mean something only while these
 * match the new frame.
 */
#include "render/scene_reuse.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "render/shaders.h"

namespace vb::render {
namespace {

// Leaves out view_depth and cull, which the scene pass works out from the view and the fields
// compared here. Floats must match exactly, so the smallest movement counts as a change.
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
    // Turns x, y, width, height into two corners. Where rectangle and clip do not meet, the
    // corners cross, for instance x0 = 200 and x1 = 100, and no box can fit between them.
    const float x0 = std::max(d.rect.x, d.clip.x), y0 = std::max(d.rect.y, d.clip.y);
    const float x1 = std::min(d.rect.x + d.rect.z, d.clip.x + d.clip.z);
    const float y1 = std::min(d.rect.y + d.rect.w, d.clip.y + d.clip.w);
    return {x0, y0, x1, y1};
}

}  // namespace

bool SceneReuse::hidden(const Mat4& model, Vec3 low, Vec3 high) const {
    const Mat4 to_clip = key_.projection * key_.view * model;
    int outside[6] = {};
    Vec2 lo{1e30f}, hi{-1e30f};
    bool behind = false;
    for (int k = 0; k < 8; ++k) {
        // The three bits of k pick the corner: 5, binary 101, is high x, low y, high z.
        const Vec3 p{k & 1 ? high.x : low.x, k & 2 ? high.y : low.y, k & 4 ? high.z : low.z};
        const Vec4 c = to_clip * Vec4(p, 1.0f);
        // Counted before the division by w, so corners behind the camera take part too.
        outside[0] += c.x<-c.w, outside[1] += c.x> c.w, outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w, outside[4] += c.z<-c.w, outside[5] += c.z> c.w;
        if (c.w <= 1e-5f) {
            behind = true;
            continue;
        }
        // Window pixels from the top left, as the UI's.
        const Vec2 s{(c.x / c.w * 0.5f + 0.5f) * float(key_.inputs.width),
                     (0.5f - c.y / c.w * 0.5f) * float(key_.inputs.height)};
        // A clip position in the middle of a frame 800 wide lands on x = 400, and the top edge of
        // the view on y = 0.
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    for (int n : outside) {
        // All eight corners must lie beyond the same edge. Corners beyond different edges may
        // belong to a box that crosses the view.
        if (n == 8) return true;  // all of it beyond one edge of the view
    }
    if (behind) return false;  // partly behind the camera: it may be anywhere on the screen
    // With a margin of 20, a box from 100 to 150 needs a rectangle reaching from 79 or less to 171
    // or more. Two rectangles that hide it only together do not count, which costs a redraw but
    // cannot leave a stale picture.
    const float m = key_.inputs.cover_margin + 1.0f;
    lo -= Vec2(m);
    hi += Vec2(m);
    return std::any_of(covers_.begin(), covers_.end(),
                       [&](const Vec4& c) { return c.x <= lo.x && c.y <= lo.y && c.z >= hi.x && c.w >= hi.y; });
}

bool SceneReuse::hidden(const SceneDraw& d, const MeshCache& meshes) const {
    Vec3 low, high;
    meshes.bounds(d.mesh, low, high);
    return hidden(d.model, low, high);
}

// Tests a cube reaching the particle's full size to each side of its position, which is already in
// world space.
bool SceneReuse::hidden(const ParticleDraw& p) const {
    return hidden(Mat4(1.0f), p.position - Vec3(p.size), p.position + Vec3(p.size));
}

bool SceneReuse::same_as_last(const SceneFrame& scene, std::span<const UiDraw> ui, const Inputs& inputs,
                              const MeshCache& meshes) {
    // known_ comes first, so after forget() or at the start nothing matches. Draws and particles
    // are later compared by index, so a changed order counts as a change.
    bool same = known_ && key_.view == scene.view && key_.projection == scene.projection &&
                key_.clear_colour == scene.clear_colour && key_.light_direction == scene.light_direction &&
                key_.light_colour == scene.light_colour && key_.ambient == scene.ambient && key_.bloom == scene.bloom &&
                key_.bloom_intensity == scene.bloom_intensity && key_.bloom_threshold == scene.bloom_threshold &&
                key_.inputs.width == inputs.width && key_.inputs.height == inputs.height &&
                key_.inputs.has_depth == inputs.has_depth && key_.inputs.uploads == inputs.uploads &&
                key_.inputs.meshes == inputs.meshes && key_.inputs.cover_margin == inputs.cover_margin &&
                draws_.size() == scene.draws.size() && particles_.size() == scene.particles.size();
    std::size_t covers = 0;
    for (const UiDraw& d : ui) {
        if (!d.covers) continue;
        const Vec4 c = cover_of(d);
        // Runs through all rectangles even after a mismatch, because covers_ must end up holding
        // this frame's.
        if (covers < covers_.size()) {
            same = same && covers_[covers] == c;
            covers_[covers] = c;
        } else {
            same = false;
            covers_.push_back(c);
        }
        ++covers;
    }
    // Catches a shorter list: if two rectangles match but three were recorded, 2 != 3 makes the
    // frame differ.
    same = same && covers == covers_.size();
    covers_.resize(covers);
    // With the same camera and the same solid rectangles, what changed where it cannot be seen
    // leaves the picture as it was.
    for (std::size_t i = 0; same && i < draws_.size(); ++i) {
        // The index fits both lists because `same` is still true here, which includes their sizes
        // being equal.
        const SceneDraw& now = scene.draws[i];
        if (!same_draw(draws_[i], now)) {
            // Both states must be hidden: a draw that leaves the view changes the picture as much
            // as one that enters it.
            same = hidden(draws_[i], meshes) && hidden(now, meshes);
            draws_[i] = now;
        }
    }
    for (std::size_t i = 0; same && i < particles_.size(); ++i) {
        const ParticleDraw& now = scene.particles[i];
        if (!same_particle(particles_[i], now)) {
            same = hidden(particles_[i]) && hidden(now);
            particles_[i] = now;
        }
    }
    // Records the whole frame again, which also overwrites lists updated only in part when a loop
    // above stopped early.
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
    // Without a target nothing is copied or marked valid, and the frame stays as drawn.
    if (!image_.ensure(width, height, false, false)) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, image_.fbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Joins the read and draw bindings on `fbo` again, so that later drawing does not land in the
    // kept image.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    image_valid_ = true;
}

SceneReuse::~SceneReuse() {
    image_.release();
    if (copy_program_) glDeleteProgram(copy_program_);
    if (empty_vao_) glDeleteVertexArrays(1, &empty_vao_);
}

void SceneReuse::restore(std::uint32_t fbo, int width, int height) {
    if (!copy_program_) {
        copy_program_ = build_program("kept scene", shaders::fullscreen_vert, shaders::scene_copy_frag);
        glGenVertexArrays(1, &empty_vao_);
        glUseProgram(copy_program_);
        // A program remembers its sampler's unit, so setting it once after the build is enough.
        glUniform1i(glGetUniformLocation(copy_program_, "u_source"), 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    if (!copy_program_) {
        // Without its shader, the copy between the targets does it.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, image_.fbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        return;
    }
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(copy_program_);
    // The core profile refuses to draw without a vertex array bound, even one with no attributes.
    glBindVertexArray(empty_vao_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, image_.colour);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void SceneReuse::warm() {
    // Not a power of two, as a frame's sides are not: the driver's code for a picture depends on it.
    constexpr int kSide = 12;
    // keep() goes first because restore() draws from the image it fills. Framebuffer 0 is the
    // window's own.
    keep(0, kSide, kSide);
    restore(0, kSide, kSide);
    // Nothing is kept: the next still frame keeps its own.
    image_valid_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace vb::render
