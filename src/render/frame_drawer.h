#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "render/frame.h"
#include "render/renderer.h"
#include "render/scene_reader.h"
#include "render/text_renderer.h"
#include "render/ui_reader.h"

namespace vb {
class PictureLibrary;
class World;
}  // namespace vb

namespace vb::render {

// One frame of the world on screen: reads the scene and every canvas, renders, and can write
// the result as a PNG. Shared by the window, the screenshot tests and the benchmark.
//
// draw() reads the world into frame records, uploading the pictures they show that are new, and
// then a few of the world's other pictures not uploaded yet (kUploadTexelsPerFrame), from its
// second frame on, so that a frame which first shows one finds it there; the pixels are made by
// present(), straight into the window when it is the frame's size, else offscreen and scaled
// into it, or by read_pixels(), which renders the records offscreen when the last frame went to
// the window (whose contents are gone once swapped) or was never rendered.
class FrameDrawer {
public:
    // Texels of pictures not shown yet that a frame paints and uploads at most (a 256x256
    // picture; a bigger one goes up alone).
    static constexpr std::size_t kUploadTexelsPerFrame = 256 * 256;

    // Needs a current GL 3.3 context; false, with the reason in *error, when it cannot draw.
    bool init(std::string* error);
    void draw(World& world, int width, int height);
    void present(int window_width, int window_height);
    // The last frame drawn, RGBA, top row first.
    void read_pixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    bool write_screenshot(const std::string& path, std::string* error);
    // Drops what was cached for the pictures of the world drawn so far (tests and benchmarks
    // draw several worlds with one drawer).
    void forget_world() {
        renderer_.textures().clear();
        pictures_seen_ = nullptr;
    }

    Renderer& renderer() { return renderer_; }
    TextRenderer& text() { return text_; }
    const SceneFrame& scene() const { return scene_; }
    const std::vector<UiDraw>& ui() const { return ui_; }

private:
    Renderer renderer_;
    TextRenderer text_;
    SceneReader scene_reader_;
    UiReader ui_reader_;
    SceneFrame scene_;
    std::vector<UiDraw> ui_;
    std::vector<std::uint8_t> pixels_;
    int width_ = 1, height_ = 1;
    bool rendered_offscreen_ = false;  // the offscreen target holds the records' frame
    // The library last drawn, its revision then, and whether some of its pictures are still to
    // go up.
    const PictureLibrary* pictures_seen_ = nullptr;
    std::uint64_t pictures_revision_ = 0;
    bool pictures_pending_ = false;
};

}  // namespace vb::render
