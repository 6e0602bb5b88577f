#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace vb::render {

// What the renderer draws in one frame, gathered from the scene graph and the UI tree. The
// lists are cleared, never freed, between frames.

struct SceneDraw {
    std::uint32_t mesh = 0;  // handle from MeshCache
    std::uint32_t submesh = 0;
    std::uint32_t texture = 0;  // GL texture name, 0 for none
    Mat4 model{1.0f};
    Vec4 colour{1.0f};
    Vec3 emission{0.0f};
    bool transparent = false;
    bool unlit = false;
    // The submesh is a closed solid (see solid_winding): seen from outside, the faces turned away
    // are always behind the ones turned towards the camera, so they need not be drawn. 1 or -1
    // by its winding, 0 for an open surface, which is drawn from both sides.
    std::int8_t solid = 0;
    float view_depth = 0.0f;  // filled by the renderer for sorting
    std::uint8_t cull = 0;    // filled by the renderer: which faces it skips, 0 none, 1 the back ones, 2 the front ones
};

struct ParticleDraw {
    Vec3 position{0.0f};
    float size = 0.1f;  // world units
    Vec4 colour{1.0f};
};

struct SceneFrame {
    bool has_camera = false;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 camera_position{0.0f};
    Vec4 clear_colour{0.12f, 0.13f, 0.16f, 1.0f};
    Vec3 light_direction = glm::normalize(Vec3{0.4f, -1.0f, 0.6f});  // direction the light travels
    Vec3 light_colour{0.85f, 0.82f, 0.78f};
    Vec3 ambient{0.28f, 0.30f, 0.34f};
    bool bloom = false;
    float bloom_intensity = 1.0f;
    float bloom_threshold = 0.8f;
    std::vector<SceneDraw> draws;
    std::vector<ParticleDraw> particles;

    void clear() {
        has_camera = false;
        bloom = false;
        draws.clear();
        particles.clear();
    }
};

enum class UiFill : std::uint8_t { None, Horizontal, Vertical, Radial };

// One textured, tinted rectangle in screen pixels (top-left origin).
struct UiDraw {
    Vec4 rect{0.0f};         // x, y, w, h
    Vec4 uv{0, 0, 1, 1};     // u0, v0 at the top-left corner, u1, v1 at the bottom-right
    Vec4 local{0, 0, 1, 1};  // the part of the element this rectangle is, for fills: x0, y0, x1, y1
    Vec4 colour{1.0f};
    std::uint32_t texture = 0;  // 0: plain colour
    UiFill fill = UiFill::None;
    float fill_amount = 1.0f;
    int fill_origin =
        0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top, 1 right, 2 bottom, 3 left
    bool fill_clockwise = true;
    Vec4 clip{-1e9f, -1e9f, 2e9f, 2e9f};  // x, y, w, h; pixels outside are not drawn
    bool alpha_texture = false;           // text: the texture's alpha is coverage, colour comes from `colour`
    float angle = 0.0f;                   // radians, counter-clockwise on screen, about the rect's centre
    bool covers = false;                  // opaque over the whole rect: the 3D scene under it is not drawn
    Vec2 texels{0.0f};                    // the picture's size, for telling a shrunk one from one at full size
};

}  // namespace vb::render
