#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/frame.h"
#include "render/frame_pass.h"

namespace vb::render {

class MeshCache;

// The 3D scene: opaque draws near to far in instanced runs, then see-through ones far to near,
// then the particles as points, all lit by the frame's one light.
class ScenePass {
public:
    ScenePass() = default;
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // Its buffers; the shaders come later, a step at a time (make_program()).
    void init();
    static constexpr int kPrograms = 3;
    void make_program(int index);
    bool built() const;
    // Once every program is built: their settings looked up, and the particles drawn once.
    void finish_start_up();

    void draw(SceneFrame& scene, const FrameOutput& out, MeshCache& meshes, PassClock& clock);

private:
    struct Uniforms {
        std::int32_t view_projection = -1, light_direction = -1, light_colour = -1, ambient = -1, texture = -1;
    };
    struct Instance {
        Mat4 model;
        Vec4 colour;
        Vec4 emission;  // w: 1 when lit
    };
    struct ParticleVertex {
        Vec3 position;
        float size;
        Vec4 colour;
    };
    struct Run {
        std::size_t first, count;
        float nearest;
    };
    void warm_particles();
    void sort_draws(SceneFrame& scene);
    void upload_instances();
    void draw_particles(const SceneFrame& scene, const FrameOutput& out);

    std::uint32_t textured_program_ = 0, plain_program_ = 0, particle_program_ = 0;
    Uniforms textured_{}, plain_{};
    std::int32_t particle_view_projection_ = -1, particle_pixels_per_unit_ = -1;
    std::uint32_t instance_vbo_ = 0, particle_vao_ = 0, particle_vbo_ = 0;
    std::size_t instance_capacity_ = 0, particle_capacity_ = 0;
    Mat4 view_projection_{1.0f};

    // Kept between frames so that a frame allocates nothing.
    std::vector<const SceneDraw*> opaque_, transparent_;
    std::vector<Run> runs_;
    std::vector<Instance> instances_;
    std::vector<ParticleVertex> particle_vertices_;
};

}  // namespace vb::render
