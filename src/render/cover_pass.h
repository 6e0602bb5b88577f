#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "render/frame.h"
#include "render/frame_pass.h"

namespace vb::render {

// Opaque UI first, into the depth buffer only, at the near plane: the 3D scene under it then
// fails the depth test before it is shaded. The UI itself is drawn over it at the end.
class CoverPass {
public:
    CoverPass() = default;
    ~CoverPass();
    CoverPass(const CoverPass&) = delete;
    CoverPass& operator=(const CoverPass&) = delete;

    // False when its shader does not build.
    bool init();
    // `inset`: how far inside each rectangle's edge the scene is still drawn.
    void draw(std::span<const UiDraw> ui, const FrameOutput& out, float inset);

private:
    std::uint32_t program_ = 0, vao_ = 0, vbo_ = 0;
    std::int32_t viewport_ = -1;
    std::size_t capacity_ = 0;
    std::vector<Vec2> vertices_;
};

}  // namespace vb::render
