#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "render/frame.h"
#include "render/gl_util.h"
#include "render/gpu_cache.h"

namespace vb::render {

// The 3D part of a frame (the scene and its glow, before the UI) kept while nothing that makes it
// changes: behind an open desktop or shop window the camera is still, and a frame then costs
// the copy and the UI. What makes it is the camera, the light, the clear colour, the glow's
// settings, every draw and particle that can be seen as recorded, the frame's size, the solid UI
// rectangles (the scene under them is left out) and the pictures and meshes uploaded so far. A
// draw or particle that changes wholly off the screen or wholly under one solid rectangle, before
// and after, changes nothing that is seen: a blinking light or a spark behind the desktop.
class SceneReuse {
public:
    SceneReuse() = default;
    ~SceneReuse();
    SceneReuse(const SceneReuse&) = delete;
    SceneReuse& operator=(const SceneReuse&) = delete;

    struct Inputs {
        int width = 0, height = 0;
        bool has_depth = true;
        std::uint64_t uploads = 0;  // pictures uploaded so far
        std::size_t meshes = 0;     // meshes uploaded so far
        float cover_margin = 0.0f;  // pixels inside a solid rectangle's edge that still show (the glow's reach)
    };
    // Called once for each frame that draws a scene: true when it is the same as the last one's.
    // Remembers this one for the next.
    bool same_as_last(const SceneFrame& scene, std::span<const UiDraw> ui, const Inputs& inputs,
                      const MeshCache& meshes);
    // A frame that draws no scene: the next one that does has nothing to compare with.
    void forget() { known_ = false; }

    // Whether the kept image is this scene's (same_as_last() was true, and it has been kept).
    bool has_image() const { return image_valid_; }
    // Copies the 3D just drawn into `fbo` to keep it, or the kept 3D into `fbo`.
    void keep(std::uint32_t fbo, int width, int height);
    void restore(std::uint32_t fbo, int width, int height);
    // Both copies made once on a few pixels of the window, so that the driver has made their code
    // before the first still frame needs it (the frame's clear wipes them).
    void warm();

private:
    // Whether the box from `low` to `high`, placed by `model`, is wholly off the screen or under
    // one solid rectangle (the last frame's, which are this one's when they are compared).
    bool hidden(const Mat4& model, Vec3 low, Vec3 high) const;
    bool hidden(const SceneDraw& d, const MeshCache& meshes) const;
    bool hidden(const ParticleDraw& p) const;

    struct Key {
        Mat4 view{1.0f}, projection{1.0f};
        Vec4 clear_colour{0.0f};
        Vec3 light_direction{0.0f}, light_colour{0.0f}, ambient{0.0f};
        bool bloom = false;
        float bloom_intensity = 0.0f, bloom_threshold = 0.0f;
        Inputs inputs;
    };
    Key key_;
    std::vector<SceneDraw> draws_;
    std::vector<ParticleDraw> particles_;
    std::vector<Vec4> covers_;
    std::uint32_t copy_program_ = 0, empty_vao_ = 0;
    bool known_ = false;
    bool image_valid_ = false;
    Target image_;
};

}  // namespace vb::render
