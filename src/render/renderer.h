#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "render/frame.h"
#include "render/frame_pass.h"
#include "render/gpu_cache.h"

namespace vb::render {

// Draws one frame from draw lists: the 3D scene (opaque near to far, then see-through back to
// front, then particles, then bloom), then the UI rectangles in the order given. Owns no game
// state. Needs a current OpenGL 3.3 core context for its whole life.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False, with the reason in *error, when the shaders or targets cannot be built. Builds what
    // a frame of UI needs; the 3D scene's shaders come later (prepare_scene_step()).
    bool init(std::string* error);
    // One more step of the 3D scene's start-up (a shader built, then a first particle draw), for
    // a frame that has time to spare, such as a loading screen's; true once all is done. A frame
    // that draws a scene first does what is left (prepare_scene()). False from both when the
    // scene's shaders do not build on this driver (said once on stderr): the UI still draws.
    bool prepare_scene_step();
    bool prepare_scene();
    bool scene_prepared() const;
    // Steps of prepare_scene_step() still to come: the scene's start-up, then each glow pass
    // drawn once so that the driver has made its pixel code before a frame needs it.
    int start_up_steps_left() const;

    MeshCache& meshes() { return meshes_; }
    TextureCache& textures() { return textures_; }

    enum class Output : std::uint8_t {
        Offscreen,  // the renderer's own frame target, which present() copies and read_pixels() reads
        Window,     // straight into the window's framebuffer, which must be width x height
    };
    // Renders a frame of width x height pixels.
    void render(SceneFrame& scene, std::span<const UiDraw> ui, int width, int height,
                Output output = Output::Offscreen);
    // Whether the last frame went to the offscreen target.
    bool has_offscreen_frame() const;
    // Whether the last frame's 3D was the one kept from the frames before (nothing in it had
    // changed), copied rather than drawn.
    bool scene_reused() const;
    // Copies the last offscreen frame to the window's framebuffer, scaled to its size.
    void present(int window_width, int window_height);
    // The last offscreen frame as RGBA, top row first.
    void read_pixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

    // The passes of a frame, in the order they run.
    using Pass = RenderPass;
    static const char* pass_name(Pass pass);
    // When on, every pass waits for the GPU (glFinish) and is timed; the frame is slower as a whole
    // but each pass's figure is its own. Off by default.
    void set_pass_timing(bool on);
    // Milliseconds each pass took in the last frame rendered with timing on.
    std::span<const double> pass_times() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    MeshCache meshes_;
    TextureCache textures_;
};

}  // namespace vb::render
