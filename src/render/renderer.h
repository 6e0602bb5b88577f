#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "render/frame.h"
#include "render/gpu_cache.h"

namespace vb::render {

// Draws one frame from draw lists: the 3D scene (opaque, then see-through back to front, then
// particles, then bloom), then the UI rectangles in the order given. Owns no game state.
// Needs a current OpenGL 3.3 core context for its whole life.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False, with the reason in *error, when the shaders or targets cannot be built.
    bool init(std::string* error);

    MeshCache& meshes() { return meshes_; }
    TextureCache& textures() { return textures_; }

    // Renders into the renderer's own frame target of width x height pixels.
    void render(SceneFrame& scene, std::span<const UiDraw> ui, int width, int height);
    // Copies the last frame to the window's framebuffer.
    void present(int window_width, int window_height);
    // The last frame as RGBA, top row first.
    void read_pixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

private:
    struct Impl;
    void draw_scene(SceneFrame& scene);
    void draw_bloom();
    void draw_ui(std::span<const UiDraw> ui);
    std::unique_ptr<Impl> impl_;
    MeshCache meshes_;
    TextureCache textures_;
};

}  // namespace vb::render
