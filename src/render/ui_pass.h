#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "render/frame.h"
#include "render/frame_pass.h"

namespace vb::render {

// The UI rectangles in the order given, batched by picture and by the cheapest shader that draws
// each exactly; where solid rectangles hide enough, what they cover is never shaded.
class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // False when its shaders do not build.
    bool init();
    void draw(std::span<const UiDraw> ui, const FrameOutput& out);

    enum class Shader : std::uint8_t { Full, Plain, Picture };

private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Vec2 local;
        Vec4 colour;
        Vec4 fill;
        Vec4 clip;
        float alpha_texture;
        float depth;  // later rectangles nearer, for hiding what solid ones cover
    };
    struct Batch {
        std::uint32_t texture;
        Shader shader;
        bool unshrunk;  // drawn with full_size_sampler_
        bool blend;     // false for solid rectangles, which replace what is under them
        int first_quad;
        int quads;
    };
    void batch(std::span<const UiDraw> ui);
    void upload();
    void draw_batches(bool hide_covered);

    std::uint32_t programs_[3] = {};  // by Shader
    std::int32_t viewports_[3] = {-1, -1, -1};
    std::uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t capacity_ = 0;  // quads
    std::uint32_t white_ = 0;
    // A picture drawn at its own size or larger reads only its first level; sampling it without
    // the mipmaps gives the same pixels and spares the level selection at every pixel.
    std::uint32_t full_size_sampler_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace vb::render
