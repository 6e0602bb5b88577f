#include "render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <utility>

#include "render/cover_pass.h"
#include "render/gl_util.h"
#include "render/glow_pass.h"
#include "render/scene_pass.h"
#include "render/scene_reuse.h"
#include "render/start_up.h"
#include "render/ui_pass.h"

namespace vb::render {

struct Renderer::Impl {
    CoverPass cover;
    ScenePass scene;
    GlowPass glow;
    UiPass ui;
    SceneStartUp start_up;
    SceneReuse reuse;
    PassClock clock;
    // Made only when a frame is drawn offscreen; a frame drawn into the window needs no
    // full-size target of its own.
    Target final_frame;
    int window_depth_bits = -1;  // not asked yet
    bool offscreen_valid = false;
    bool scene_reused = false;
    // The cover pass serves only frames with a 3D scene: built as the first step of its start-up.
    enum class Cover : std::uint8_t { ToBuild, Built, Failed } cover_state = Cover::ToBuild;

    bool cover_ready() {
        if (cover_state != Cover::ToBuild) return cover_state == Cover::Built;
        cover_state = cover.init() ? Cover::Built : Cover::Failed;
        if (cover_state == Cover::Failed) {
            std::fprintf(stderr,
                         "voltbench: the 3D scene cannot be drawn: its shaders do not build on this OpenGL driver; "
                         "the screens still work\n");
        }
        return cover_state == Cover::Built;
    }

    ~Impl() { final_frame.release(); }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() = default;

// init() builds what a frame of UI needs; the 3D scene's shaders (and a first particle draw) are
// built a step a frame by prepare_scene_step(), from the frames of a loading screen, or all at
// once by the first frame that draws a scene.
bool Renderer::init(std::string* error) {
    Impl& m = *impl_;
    if (!m.ui.init()) {
        if (error) *error = "the renderer's shaders do not build on this OpenGL driver";
        return false;
    }
    m.scene.init();
    m.glow.init();
    // The compiler's own tables (its built-in functions) are the biggest part of what it holds;
    // the first frame draws only UI, and the 3D scene's programs make them again when they are built.
    glReleaseShaderCompiler();
    return true;
}

int Renderer::start_up_steps_left() const {
    if (impl_->cover_state == Impl::Cover::Failed) return 0;
    return impl_->start_up.steps_left() + (impl_->cover_state == Impl::Cover::ToBuild ? 1 : 0);
}

bool Renderer::prepare_scene_step() {
    Impl& m = *impl_;
    if (m.cover_state == Impl::Cover::ToBuild) {
        m.cover_ready();
        return false;
    }
    return m.cover_state == Impl::Cover::Built && m.start_up.step(m.scene, m.glow, m.reuse);
}

bool Renderer::scene_prepared() const { return impl_->cover_state == Impl::Cover::Built && impl_->start_up.ready(); }

bool Renderer::prepare_scene() { return impl_->cover_ready() && impl_->start_up.finish(impl_->scene, impl_->glow); }

void Renderer::render(SceneFrame& scene, std::span<const UiDraw> ui, int width, int height, Output output) {
    Impl& m = *impl_;
    // Before any target is bound: the start-up's particle draw binds its own.
    const bool scene_ready = scene.has_camera && prepare_scene();
    FrameOutput out{0, std::max(width, 1), std::max(height, 1), true};
    const bool glow = scene.bloom && scene.has_camera;
    // Straight into the window when it is the size of the frame: no full-screen copy at the end.
    // Eight bits a channel: half floats cost a software rasteriser more than a whole pass.
    if (output == Output::Offscreen) {
        m.final_frame.ensure(out.width, out.height, false, true);
        out.fbo = m.final_frame.fbo;
    } else {
        // Asked once: a window without a depth buffer cannot hide covered UI by depth.
        if (m.window_depth_bits < 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            GLint bits = 0;
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                                  &bits);
            m.window_depth_bits = bits;
        }
        out.has_depth = m.window_depth_bits >= 16;
    }
    m.offscreen_valid = output == Output::Offscreen;
    if (glow) m.glow.fit(out.width, out.height);

    glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
    glViewport(0, 0, out.width, out.height);
    glClearColor(scene.clear_colour.r, scene.clear_colour.g, scene.clear_colour.b, 1.0f);
    m.clock.start();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m.clock.done(Pass::Clear);
    // The same scene as the last frame's twice running is kept; from then on it is copied back
    // until something in it changes.
    const float cover_inset = glow ? m.glow.reach(out) : 0.0f;
    const bool still = scene_ready && m.reuse.same_as_last(scene, ui,
                                                           {out.width, out.height, out.has_depth, textures_.uploads(),
                                                            meshes_.size(), cover_inset},
                                                           meshes_);
    if (!scene_ready) m.reuse.forget();
    m.scene_reused = still && m.reuse.has_image();
    if (m.scene_reused) {
        m.reuse.restore(out.fbo, out.width, out.height);
        m.start_up.reuse_drawn();
        m.clock.done(Pass::Reused);
    } else if (scene_ready) {
        // With the glow on, what lies under the edge of a panel still glows out beyond it: the
        // scene is kept as far in as the blur reaches.
        m.cover.draw(ui, out, cover_inset);
        m.clock.done(Pass::Cover);
        m.scene.draw(scene, out, meshes_, m.clock);
        if (glow) {
            m.glow.draw(out, scene.bloom_intensity, scene.bloom_threshold, m.clock);
            m.start_up.glow_drawn();
        }
        if (still) {
            m.reuse.keep(out.fbo, out.width, out.height);
            m.clock.done(Pass::Reused);
        }
    }
    m.ui.draw(ui, out);
    m.clock.done(Pass::Ui);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

const char* Renderer::pass_name(Pass pass) {
    static constexpr const char* kNames[] = {"clear",       "ui cover",  "opaque 3d", "see-through 3d", "particles",
                                             "glow shrink", "glow blur", "glow add",  "3d kept",        "ui"};
    static_assert(std::size(kNames) == std::size_t(Pass::Count));
    return pass < Pass::Count ? kNames[std::size_t(pass)] : "";
}

void Renderer::set_pass_timing(bool on) { impl_->clock.set_on(on); }

std::span<const double> Renderer::pass_times() const { return impl_->clock.times(); }

bool Renderer::has_offscreen_frame() const { return impl_->offscreen_valid; }

bool Renderer::scene_reused() const { return impl_->scene_reused; }

void Renderer::present(int window_width, int window_height) {
    Impl& m = *impl_;
    if (!m.offscreen_valid) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.final_frame.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m.final_frame.width, m.final_frame.height, 0, 0, window_width, window_height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::read_pixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    const Impl& m = *impl_;
    width = m.final_frame.width;
    height = m.final_frame.height;
    rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.final_frame.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows start at the bottom.
    const std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(rgba.begin() + std::ptrdiff_t(row * std::size_t(y)),
                         rgba.begin() + std::ptrdiff_t(row * std::size_t(y + 1)),
                         rgba.begin() + std::ptrdiff_t(row * std::size_t(height - 1 - y)));
    }
}

}  // namespace vb::render
