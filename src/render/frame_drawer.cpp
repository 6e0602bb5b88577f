#include "render/frame_drawer.h"

#include "engine/core/world.h"
#include "render/png_writer.h"

namespace vb::render {

bool FrameDrawer::init(std::string* error) {
    if (!renderer_.init(error)) return false;
    // Without the font the game still draws, only without text; open() said why.
    text_.open();
    return true;
}

void FrameDrawer::draw(World& world, int width, int height) {
    // What the frame shows is uploaded as it is read.
    scene_reader_.read(world, renderer_.meshes(), renderer_.textures(), scene_);
    ui_reader_.read(world, renderer_.textures(), text_, ui_);
    // Then, from the second frame of a world on, a few of the pictures it does not show yet, so
    // that none stalls the frame that first shows it: a loading scene's frames send up the next
    // scene's pictures, made ready while it plays. The first frame has only what it shows.
    const PictureLibrary& pictures = world.pictures();
    if (pictures_seen_ != &pictures) {
        pictures_seen_ = &pictures;
        pictures_revision_ = pictures.revision();
        pictures_pending_ = true;
    } else {
        if (pictures_revision_ != pictures.revision()) {
            pictures_revision_ = pictures.revision();
            pictures_pending_ = true;
        }
        if (pictures_pending_) pictures_pending_ = !renderer_.textures().upload_some(pictures, kUploadTexelsPerFrame);
        // And a step of the 3D scene's start-up, while the UI alone is drawn.
        if (renderer_.start_up_steps_left() > 0) renderer_.prepare_scene_step();
    }
    width_ = width;
    height_ = height;
    rendered_offscreen_ = false;
    text_.end_frame();
}

void FrameDrawer::present(int window_width, int window_height) {
    if (window_width == width_ && window_height == height_) {
        renderer_.render(scene_, ui_, width_, height_, Renderer::Output::Window);
        rendered_offscreen_ = false;
        return;
    }
    if (!rendered_offscreen_) renderer_.render(scene_, ui_, width_, height_, Renderer::Output::Offscreen);
    rendered_offscreen_ = true;
    renderer_.present(window_width, window_height);
}

void FrameDrawer::read_pixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!rendered_offscreen_) renderer_.render(scene_, ui_, width_, height_, Renderer::Output::Offscreen);
    rendered_offscreen_ = true;
    renderer_.read_pixels(rgba, width, height);
}

bool FrameDrawer::write_screenshot(const std::string& path, std::string* error) {
    int w = 0, h = 0;
    read_pixels(pixels_, w, h);
    return write_png(path, w, h, pixels_, error);
}

}  // namespace vb::render
