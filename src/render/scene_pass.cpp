/*
 * Sorts a frame's draws into an opaque and a see-through list, packs one record per draw into a
 * single instance buffer, and draws from that buffer by offset, so upload and drawing must walk
 * the lists in the same order. The lists hold pointers into the frame given to draw() and are
 * refilled on every call. Start-up runs init(), then make_program() for the three programs, then
 * finish_start_up() once built() is true; draw() relies on the uniform locations found there.
 * Particles have their own buffer and program.
 */
#include "render/scene_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <utility>

#include "render/gl_util.h"
#include "render/gpu_cache.h"
#include "render/shaders.h"

namespace vb::render {
namespace {

// Gives -1 for a name the linked program does not use; glUniform calls silently ignore that
// location.
GLint loc(GLuint p, const char* name) { return glGetUniformLocation(p, name); }

// The untextured variant of the scene's pixel shader: the same source with one switch set.
std::string untextured(const char* source) {
    std::string s = source;
    const std::size_t line_end = s.find('\n') + 1;  // after #version, where a #define may go
    s.insert(line_end, "#define VB_UNTEXTURED\n");
    return s;
}

}  // namespace

// The context must still be current. A pass that was never started can be destroyed too, since
// OpenGL ignores the name 0 when it deletes buffers and vertex arrays.
ScenePass::~ScenePass() {
    for (GLuint p : {textured_program_, plain_program_, particle_program_}) {
        if (p) glDeleteProgram(p);
    }
    GLuint buffers[] = {instance_vbo_, particle_vbo_};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &particle_vao_);
}

void ScenePass::init() {
    glGenBuffers(1, &instance_vbo_);
    glGenVertexArrays(1, &particle_vao_);
    glGenBuffers(1, &particle_vbo_);
    glBindVertexArray(particle_vao_);
    // glVertexAttribPointer records the buffer bound at that moment, so this binding comes first.
    // The vertex array then keeps the buffer's name, and a later glBufferData can resize it
    // without the layout being set again.
    glBindBuffer(GL_ARRAY_BUFFER, particle_vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(offsetof(ParticleVertex, size)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(offsetof(ParticleVertex, colour)));
    glBindVertexArray(0);
}

void ScenePass::make_program(int index) {
    switch (index) {
        case 0:
            textured_program_ = build_program("scene", shaders::scene_vert, shaders::scene_frag);
            break;
        case 1:
            // The temporary string lives until the end of this statement, so the pointer from
            // c_str() holds for the whole build.
            plain_program_ =
                build_program("scene without pictures", shaders::scene_vert, untextured(shaders::scene_frag).c_str());
            break;
        default:
            particle_program_ = build_program("particles", shaders::particles_vert, shaders::particles_frag);
            break;
    }
}

bool ScenePass::built() const { return textured_program_ && plain_program_ && particle_program_; }

// Needs built() to be true. The two scene programs are asked separately because a uniform's
// location belongs to its program, and the lookups come before warm_particles(), which sets two of
// them.
void ScenePass::finish_start_up() {
    const GLuint sp = textured_program_, pp = plain_program_;
    textured_ = {loc(sp, "u_view_projection"), loc(sp, "u_light_direction"), loc(sp, "u_light_colour"),
                 loc(sp, "u_ambient"), loc(sp, "u_texture")};
    plain_ = {loc(pp, "u_view_projection"), loc(pp, "u_light_direction"), loc(pp, "u_light_colour"),
              loc(pp, "u_ambient"), -1};
    particle_view_projection_ = loc(particle_program_, "u_view_projection");
    particle_pixels_per_unit_ = loc(particle_program_, "u_pixels_per_unit");
    warm_particles();
}

// A software rasteriser builds a shader's code for each set of states at its first draw. The
// particles first show mid-game (the table marker), so draw one now, into the window with the
// states a frame draws them with, while the game is still loading; the first frame clears it.
void ScenePass::warm_particles() {
    const ParticleVertex one{Vec3(0.0f), 1.0f, Vec4(0.0f)};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 1, 1);
    glBindBuffer(GL_ARRAY_BUFFER, particle_vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof one), &one, GL_DYNAMIC_DRAW);
    // The buffer now has room for exactly one vertex. A first frame with one particle can reuse
    // it, while two make draw_particles() allocate more.
    particle_capacity_ = 1;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glUseProgram(particle_program_);
    const Mat4 identity(1.0f);
    glUniformMatrix4fv(particle_view_projection_, 1, GL_FALSE, &identity[0][0]);
    glUniform1f(particle_pixels_per_unit_, 1.0f);
    glBindVertexArray(particle_vao_);
    glDrawArrays(GL_POINTS, 0, 1);
    // Waits until the draw has really run, so that its cost falls here and not in a later frame.
    glFinish();
    // glClear obeys the depth mask: left off, it would stop the next clear from resetting the
    // depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

void ScenePass::sort_draws(SceneFrame& scene) {
    opaque_.clear();
    transparent_.clear();
    // A mirroring view or model matrix turns the faces round.
    const bool view_mirrors = glm::determinant(glm::mat3(scene.view)) < 0.0f;
    for (SceneDraw& d : scene.draws) {
        // The fourth column of the model matrix is its translation, so the depth is the distance
        // from the camera to the draw's origin, not to its nearest surface.
        const Vec4 p = scene.view * d.model[3];
        d.view_depth = glm::length(Vec3(p));
        const bool mirrored = view_mirrors != (glm::determinant(glm::mat3(d.model)) < 0.0f);
        // 0 culls nothing, 1 culls back faces, 2 front faces. A solid wound 1 and not mirrored
        // gets 1; mirrored once, by the view or the model, it gets 2; mirrored by both, it gets 1
        // again.
        d.cull = d.solid == 0 ? 0 : (d.solid > 0) != mirrored ? 1 : 2;
        (d.transparent || d.colour.a < 0.999f ? transparent_ : opaque_).push_back(&d);
    }
    // Opaque: one instanced run per mesh and texture, each run near to far and the runs in the
    // order of their nearest member, so that what is hidden mostly fails the depth test before it
    // is shaded; see-through: far to near.
    std::sort(opaque_.begin(), opaque_.end(), [](const SceneDraw* a, const SceneDraw* b) {
        // The first four keys just bring equal draws together. Depth comes last, so the first
        // member of a run is its nearest, which the run's `nearest` relies on.
        if (a->mesh != b->mesh) return a->mesh < b->mesh;
        if (a->submesh != b->submesh) return a->submesh < b->submesh;
        if (a->cull != b->cull) return a->cull < b->cull;
        return a->texture != b->texture ? a->texture < b->texture : a->view_depth < b->view_depth;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const SceneDraw* a, const SceneDraw* b) { return a->view_depth > b->view_depth; });
    runs_.clear();
    // With mesh A at depths 5 and 9, mesh B at 2, and A sorting first, the runs are {0, 2, 5} and
    // {2, 1, 2}. Sorting them by `nearest` puts B in front, although it still starts at index 2 of
    // the list.
    for (std::size_t i = 0; i < opaque_.size();) {
        const SceneDraw& d = *opaque_[i];
        std::size_t j = i + 1;
        while (j < opaque_.size() && opaque_[j]->mesh == d.mesh && opaque_[j]->submesh == d.submesh &&
               opaque_[j]->cull == d.cull && opaque_[j]->texture == d.texture) {
            ++j;
        }
        runs_.push_back({i, j - i, d.view_depth});
        i = j;
    }
    std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) {
        return a.nearest != b.nearest ? a.nearest < b.nearest : a.first < b.first;
    });
}

// One instance record per draw, opaque ones first in the order of their runs, uploaded in one go.
void ScenePass::upload_instances() {
    instances_.clear();
    for (const Run& r : runs_) {
        for (std::size_t i = r.first; i < r.first + r.count; ++i) {
            const SceneDraw* d = opaque_[i];
            instances_.push_back({d->model, d->colour, Vec4(d->emission, d->unlit ? 0.0f : 1.0f)});
        }
    }
    for (const SceneDraw* d : transparent_) {
        instances_.push_back({d->model, d->colour, Vec4(d->emission, d->unlit ? 0.0f : 1.0f)});
    }
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    if (instances_.size() > instance_capacity_) {
        // Growing to twice the need keeps reallocation rare: 100 draws get room for 256, and 300
        // then get room for 600. The buffer does not shrink.
        instance_capacity_ = std::max<std::size_t>(instances_.size() * 2, 256);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instance_capacity_ * sizeof(Instance)), nullptr, GL_DYNAMIC_DRAW);
    }
    if (!instances_.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(instances_.size() * sizeof(Instance)), instances_.data());
    }
}

// The caller must have bound the target and set the viewport. On return blending, culling and the
// depth test are off and depth writes are on. The clock is told of all three passes even when one
// had nothing to draw.
void ScenePass::draw(SceneFrame& scene, const FrameOutput& out, MeshCache& meshes, PassClock& clock) {
    view_projection_ = scene.projection * scene.view;
    sort_draws(scene);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    // glUniform acts on the program in use, so both get the frame's values here and draw_run can
    // switch between them without setting anything again.
    for (const auto& [program, u] : {std::pair{textured_program_, textured_}, std::pair{plain_program_, plain_}}) {
        glUseProgram(program);
        glUniformMatrix4fv(u.view_projection, 1, GL_FALSE, &view_projection_[0][0]);
        glUniform3fv(u.light_direction, 1, &scene.light_direction[0]);
        glUniform3fv(u.light_colour, 1, &scene.light_colour[0]);
        glUniform3fv(u.ambient, 1, &scene.ambient[0]);
    }
    glUseProgram(textured_program_);
    glUniform1i(textured_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    GLuint in_use = textured_program_;
    upload_instances();

    // `first` counts records in the instance buffer, not positions in the sorted list. A texture
    // of 0 selects the plain program, and texture unit 0 must be the active one for the binding.
    auto draw_run = [&](const SceneDraw& d, std::size_t first, std::size_t count) {
        const GLuint program = d.texture ? textured_program_ : plain_program_;
        if (program != in_use) glUseProgram(in_use = program);
        if (d.texture) glBindTexture(GL_TEXTURE_2D, d.texture);
        meshes.draw_instanced(d.mesh, d.submesh, instance_vbo_, first * sizeof(Instance), sizeof(Instance), int(count));
    };

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // The back faces of closed solids are hidden behind their front faces: culling them spares
    // the rasteriser a depth test for each of their pixels.
    std::uint8_t culling = 0;
    std::size_t slot = 0;
    for (const Run& r : runs_) {
        const SceneDraw& d = *opaque_[r.first];
        // `culling` mirrors the OpenGL state, so calls are made just on a change: 0 to 1 enables
        // culling and picks back faces, 1 to 2 only swaps the side, 2 to 0 disables it.
        if (d.cull != culling) {
            if (culling == 0) glEnable(GL_CULL_FACE);
            if (d.cull == 0)
                glDisable(GL_CULL_FACE);
            else
                glCullFace(d.cull == 1 ? GL_BACK : GL_FRONT);
            culling = d.cull;
        }
        draw_run(d, slot, r.count);
        slot += r.count;
    }
    if (culling != 0) glDisable(GL_CULL_FACE);
    clock.done(RenderPass::Opaque);

    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        // Alpha has its own source factor so that the target's coverage is kept: alpha 0.5 over a
        // target alpha of 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // See-through surfaces are still hidden by opaque ones but must not hide each other, so
        // they test depth without writing it.
        glDepthMask(GL_FALSE);
        // Inner faces first, then outer ones, so a see-through box reads as a solid of glass.
        glEnable(GL_CULL_FACE);
        for (std::size_t i = 0; i < transparent_.size(); ++i) {
            // The see-through records follow all the opaque ones in the instance buffer.
            const std::size_t at = opaque_.size() + i;
            glCullFace(GL_FRONT);
            draw_run(*transparent_[i], at, 1);
            glCullFace(GL_BACK);
            draw_run(*transparent_[i], at, 1);
        }
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
    clock.done(RenderPass::Transparent);

    if (!scene.particles.empty()) draw_particles(scene, out);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    clock.done(RenderPass::Particles);
}

void ScenePass::draw_particles(const SceneFrame& scene, const FrameOutput& out) {
    particle_vertices_.clear();
    for (const ParticleDraw& p : scene.particles) particle_vertices_.push_back({p.position, p.size, p.colour});
    glBindBuffer(GL_ARRAY_BUFFER, particle_vbo_);
    const auto bytes = particle_vertices_.size() * sizeof(ParticleVertex);
    if (particle_vertices_.size() > particle_capacity_) {
        // Takes the vector's capacity, not its size, so the buffer grows in the same steps as the
        // vector and not with each added particle.
        particle_capacity_ = particle_vertices_.capacity();
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particle_capacity_ * sizeof(ParticleVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), particle_vertices_.data());
    glEnable(GL_BLEND);
    // Adding gives the same sum in whatever order the points come, so with depth writes off the
    // particles need no sorting.
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glUseProgram(particle_program_);
    glUniformMatrix4fv(particle_view_projection_, 1, GL_FALSE, &view_projection_[0][0]);
    // Clip space is 2 units high, hence the half. With a vertical scale of 1.5 and a height of
    // 1080, one unit spans 1.5 * 1080 * 0.5 = 810 pixels before the perspective divide.
    glUniform1f(particle_pixels_per_unit_, scene.projection[1][1] * float(out.height) * 0.5f);
    glBindVertexArray(particle_vao_);
    glDrawArrays(GL_POINTS, 0, GLsizei(particle_vertices_.size()));
    glDepthMask(GL_TRUE);
}

}  // namespace vb::render
