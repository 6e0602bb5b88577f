#include "render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <utility>

#include "render/gl_util.h"

namespace vb::render {
namespace {

// Per instance: model matrix, colour, emission with the lit flag in w, textured flag. The light is
// worked out at the corners and carried across each face: with one far light and no shine it is
// what each pixel would work out for itself on a flat face, and on the game's curved ones it
// differs by a few steps of eight bits at most, for much less work a pixel on a software rasteriser.
const char* kSceneVs = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in mat4 i_model;
layout(location = 7) in vec4 i_colour;
layout(location = 8) in vec4 i_emission;
uniform mat4 u_view_projection;
uniform vec3 u_light_direction;
uniform vec3 u_light_colour;
uniform vec3 u_ambient;
out vec3 v_light;
out vec2 v_uv;
flat out vec4 v_colour;
flat out vec4 v_emission;
void main() {
    vec3 n = normalize(transpose(inverse(mat3(i_model))) * a_normal);
    float diffuse = max(dot(n, -u_light_direction), 0.0);
    v_light = i_emission.w > 0.5 ? u_ambient + u_light_colour * diffuse : vec3(1.0);
    v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
    v_colour = i_colour;
    v_emission = i_emission;
    gl_Position = u_view_projection * i_model * vec4(a_position, 1.0);
}
)";

// Twice: with the picture, and without it for the many plain-coloured draws, which so skip a
// texture lookup a pixel.
#define VB_SCENE_FS(SAMPLE) \
    "#version 330 core\n" \
    "in vec3 v_light;\n" \
    "in vec2 v_uv;\n" \
    "flat in vec4 v_colour;\n" \
    "flat in vec4 v_emission;\n" \
    "uniform sampler2D u_texture;\n" \
    "out vec4 o_colour;\n" \
    "void main() {\n" \
    "    vec4 base = " SAMPLE ";\n" \
    "    o_colour = vec4(base.rgb * v_light + v_emission.rgb, base.a);\n" \
    "}\n"
const char* kSceneFs = VB_SCENE_FS("v_colour * texture(u_texture, v_uv)");
const char* kScenePlainFs = VB_SCENE_FS("v_colour");
#undef VB_SCENE_FS

const char* kParticleVs = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in float a_size;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_view_projection;
uniform float u_pixels_per_unit;
out vec4 v_colour;
void main() {
    gl_Position = u_view_projection * vec4(a_position, 1.0);
    gl_PointSize = clamp(a_size * u_pixels_per_unit / max(gl_Position.w, 0.01), 1.0, 256.0);
    v_colour = a_colour;
}
)";

const char* kParticleFs = R"(#version 330 core
in vec4 v_colour;
out vec4 o_colour;
void main() {
    float r = length(gl_PointCoord - vec2(0.5)) * 2.0;
    float a = clamp(1.0 - r, 0.0, 1.0);
    o_colour = vec4(v_colour.rgb * v_colour.a * a * a, 1.0);
}
)";

// Full-screen triangle from the vertex id: no buffers needed.
const char* kFullscreenVs = R"(#version 330 core
out vec2 v_uv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The bright pass and the horizontal blur in one, on the frame shrunk to a quarter by a blit: the
// taps land on the small picture's texel centres, which hold what the full frame's bilinear taps
// would read there, at a sixteenth of the memory traffic. On a software rasteriser every extra
// pass costs more than its pixels do. The taps are whole texels, so they are fetched, not
// filtered: a filtered tap on a texel's centre reads that one texel, at four times the work.
const char* kBrightFs = R"(#version 330 core
uniform sampler2D u_source;
uniform float u_threshold;
uniform ivec2 u_step;
out vec4 o_colour;
ivec2 last;
vec3 bright(ivec2 at) {
    vec3 c = texelFetch(u_source, clamp(at, ivec2(0), last), 0).rgb;
    float luma = max(c.r, max(c.g, c.b));
    return c * smoothstep(u_threshold, u_threshold + 0.25, luma);
}
void main() {
    const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    last = textureSize(u_source, 0) - 1;
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec3 c = bright(at) * w[0];
    for (int i = 1; i < 5; ++i) {
        c += bright(at + u_step * (i * 2)) * w[i];
        c += bright(at - u_step * (i * 2)) * w[i];
    }
    o_colour = vec4(c, 1.0);
}
)";

const char* kBlurFs = R"(#version 330 core
uniform sampler2D u_source;
uniform ivec2 u_step;
out vec4 o_colour;
void main() {
    const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    ivec2 last = textureSize(u_source, 0) - 1;
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec3 c = texelFetch(u_source, at, 0).rgb * w[0];
    for (int i = 1; i < 5; ++i) {
        c += texelFetch(u_source, clamp(at + u_step * (i * 2), ivec2(0), last), 0).rgb * w[i];
        c += texelFetch(u_source, clamp(at - u_step * (i * 2), ivec2(0), last), 0).rgb * w[i];
    }
    o_colour = vec4(c, 1.0);
}
)";

// The brightest glow near each tile of 8x8 glow texels (and the one texel around it that
// bilinear taps reach), so that the glow is added only on tiles that have any.
const char* kTileMaxFs = R"(#version 330 core
uniform sampler2D u_bloom;
out vec4 o_colour;
void main() {
    ivec2 tile = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(u_bloom, 0) - 1;
    ivec2 lo = clamp(tile * 8 - 1, ivec2(0), last);
    ivec2 hi = clamp(tile * 8 + 8, ivec2(0), last);
    float m = 0.0;
    for (int y = lo.y; y <= hi.y; ++y) {
        for (int x = lo.x; x <= hi.x; ++x) {
            vec3 c = texelFetch(u_bloom, ivec2(x, y), 0).rgb;
            m = max(m, max(c.r, max(c.g, c.b)));
        }
    }
    o_colour = vec4(m, 0.0, 0.0, 1.0);
}
)";

// One quad a tile; a tile with nothing to add is moved off the screen and costs no pixels.
const char* kGlowVs = R"(#version 330 core
uniform sampler2D u_tile_max;
uniform ivec2 u_tiles;
uniform vec2 u_tile_uv;
uniform float u_cutoff;
out vec2 v_uv;
void main() {
    const vec2 corners[6] = vec2[](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
    ivec2 tile = ivec2(gl_InstanceID % u_tiles.x, gl_InstanceID / u_tiles.x);
    vec2 uv = min((vec2(tile) + corners[gl_VertexID]) * u_tile_uv, vec2(1.0));
    v_uv = uv;
    bool glows = texelFetch(u_tile_max, tile, 0).r >= u_cutoff;
    gl_Position = glows ? vec4(uv * 2.0 - 1.0, 0.0, 1.0) : vec4(2.0, 2.0, 0.0, 1.0);
}
)";

// The blurred glow, added onto the frame by the blend unit: no copy of the frame is read, and a
// pixel with nothing to add (most of them) is left alone. What it adds below half a step of an
// eight-bit channel would round away, so skipping it changes nothing.
const char* kGlowFs = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_bloom;
uniform float u_bloom_strength;
out vec4 o_colour;
void main() {
    vec3 c = texture(u_bloom, v_uv).rgb * u_bloom_strength;
    if (max(c.r, max(c.g, c.b)) < 0.5 / 255.0) discard;
    o_colour = vec4(c, 0.0);
}
)";

const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec4 a_colour;
layout(location = 4) in vec4 a_fill;
layout(location = 5) in vec4 a_clip;
layout(location = 6) in float a_alpha_texture;
layout(location = 7) in float a_depth;
uniform vec2 u_viewport;
out vec2 v_uv;
out vec2 v_local;
out vec4 v_colour;
flat out vec4 v_fill;
flat out vec4 v_clip;
flat out float v_alpha_texture;
out vec2 v_pixel;
void main() {
    v_uv = a_uv;
    v_local = a_local;
    v_colour = a_colour;
    v_fill = a_fill;
    v_clip = a_clip;
    v_alpha_texture = a_alpha_texture;
    v_pixel = a_position;
    vec2 ndc = a_position / u_viewport * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, a_depth, 1.0);
}
)";

// v_fill: method (0 none, 1 horizontal, 2 vertical, 3 radial), amount, origin, clockwise.
const char* kUiFs = R"(#version 330 core
in vec2 v_uv;
in vec2 v_local;
in vec4 v_colour;
flat in vec4 v_fill;
flat in vec4 v_clip;
flat in float v_alpha_texture;
in vec2 v_pixel;
uniform sampler2D u_texture;
out vec4 o_colour;
bool filled() {
    int method = int(v_fill.x + 0.5);
    float amount = v_fill.y;
    int origin = int(v_fill.z + 0.5);
    if (method == 0) return true;
    if (amount <= 0.0) return false;
    if (amount >= 1.0) return true;
    if (method == 1) return origin == 0 ? v_local.x <= amount : v_local.x >= 1.0 - amount;
    if (method == 2) return origin == 0 ? 1.0 - v_local.y <= amount : v_local.y <= amount;
    // Radial: the angle swept from the origin side (0 top, 1 right, 2 bottom, 3 left).
    vec2 d = vec2(v_local.x - 0.5, 0.5 - v_local.y);
    float start = float[](1.5707963, 0.0, -1.5707963, 3.1415927)[origin & 3];
    float a = atan(d.y, d.x) - start;
    if (v_fill.w > 0.5) a = -a;
    a = mod(a, 6.2831853);
    return a <= amount * 6.2831853;
}
void main() {
    if (v_pixel.x < v_clip.x || v_pixel.y < v_clip.y || v_pixel.x > v_clip.x + v_clip.z ||
        v_pixel.y > v_clip.y + v_clip.w || !filled()) {
        discard;
    }
    vec4 t = texture(u_texture, v_uv);
    vec4 c = v_alpha_texture > 0.5 ? vec4(v_colour.rgb, v_colour.a * t.a) : v_colour * t;
    if (c.a <= 0.0) discard;
    o_colour = c;
}
)";

// Most of the UI is whole rectangles inside their clip: a plain colour, or a picture or text
// tinted. These skip the clip and fill tests, and the plain one the texture too.
const char* kUiSimpleVs = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
layout(location = 6) in float a_alpha_texture;
layout(location = 7) in float a_depth;
uniform vec2 u_viewport;
out vec2 v_uv;
out vec4 v_colour;
flat out float v_alpha_texture;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    v_alpha_texture = a_alpha_texture;
    vec2 ndc = a_position / u_viewport * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, a_depth, 1.0);
}
)";

const char* kUiPlainFs = R"(#version 330 core
in vec4 v_colour;
out vec4 o_colour;
void main() { o_colour = v_colour; }
)";

// No discard for a see-through pixel: the blend leaves what is under it as it is, and a shader
// without discard is cheaper for a software rasteriser.
const char* kUiPictureFs = R"(#version 330 core
in vec2 v_uv;
in vec4 v_colour;
flat in float v_alpha_texture;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() {
    vec4 t = texture(u_texture, v_uv);
    o_colour = v_alpha_texture > 0.5 ? vec4(v_colour.rgb, v_colour.a * t.a) : v_colour * t;
}
)";

// Opaque UI first, into the depth buffer only, at the near plane: the 3D scene under it then
// fails the depth test before it is shaded. The UI itself is drawn over it at the end.
const char* kCoverVs = R"(#version 330 core
layout(location = 0) in vec2 a_position;
uniform vec2 u_viewport;
void main() {
    vec2 ndc = a_position / u_viewport * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, -1.0, 1.0);
}
)";

const char* kCoverFs = R"(#version 330 core
out vec4 o_colour;
void main() { o_colour = vec4(0.0); }
)";

constexpr float kBloomGain = 1.6f;

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Vec2 local;
    Vec4 colour;
    Vec4 fill;
    Vec4 clip;
    float alpha_texture;
    float depth;  // later rectangles nearer, for hiding what solid ones cover
};

struct ParticleVertex {
    Vec3 position;
    float size;
    Vec4 colour;
};

struct SceneUniforms {
    GLint view_projection, light_direction, light_colour, ambient, texture;
};

struct Instance {
    Mat4 model;
    Vec4 colour;
    Vec4 emission;  // w: 1 when lit
};

GLint loc(GLuint p, const char* name) { return glGetUniformLocation(p, name); }

enum class UiShader : std::uint8_t { Full, Plain, Picture };

void bind_target(const Target& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(0, 0, t.width, t.height);
}

}  // namespace

struct Renderer::Impl {
    GLuint scene_plain_program = 0, tile_max_program = 0, cover_program = 0;
    GLint cover_viewport = -1;
    GLuint cover_vao = 0, cover_vbo = 0;
    std::size_t cover_capacity = 0;
    std::vector<Vec2> cover_vertices;
    GLint glow_tiles = -1, glow_tile_uv = -1, glow_cutoff = -1;
    SceneUniforms plain_su{};
    GLuint scene_program = 0, particle_program = 0, bright_program = 0, blur_program = 0, glow_program = 0,
           ui_program = 0, ui_plain_program = 0, ui_picture_program = 0;
    SceneUniforms su{};
    GLint particle_vp = -1, particle_ppu = -1, bright_threshold = -1, bright_step = -1, blur_step = -1,
          bloom_strength = -1, ui_viewport = -1, ui_plain_viewport = -1, ui_picture_viewport = -1;
    GLuint empty_vao = 0;
    GLuint particle_vao = 0, particle_vbo = 0;
    std::size_t particle_capacity = 0;
    GLuint ui_vao = 0, ui_vbo = 0, ui_ibo = 0;
    std::size_t ui_capacity = 0;  // quads
    GLuint white = 0;
    // final_frame is made only when a frame is drawn offscreen; a frame drawn into the window
    // needs no full-size target of its own.
    Target final_frame, bloom_small, bloom_a, bloom_b, tile_max;
    GLuint output_fbo = 0;
    bool output_has_depth = true;
    int window_depth_bits = -1;  // not asked yet
    int frame_width = 0, frame_height = 0;
    bool offscreen_valid = false;
    bool bloom_on = false;
    float bloom_intensity = 1.0f;
    float bloom_threshold = 0.8f;
    Mat4 view_projection{1.0f};
    float pixels_per_unit = 1.0f;

    std::vector<const SceneDraw*> opaque, transparent;
    struct Run {
        std::size_t first, count;
        float nearest;
    };
    std::vector<Run> runs;
    std::vector<Instance> instances;
    GLuint instance_vbo = 0;
    std::size_t instance_capacity = 0;
    std::vector<ParticleVertex> particle_vertices;
    std::vector<UiVertex> ui_vertices;
    struct Batch {
        GLuint texture;
        UiShader shader;
        bool unshrunk;  // drawn with full_size_sampler
        bool blend;     // false for solid rectangles, which replace what is under them
        int first_quad;
        int quads;
    };
    // A picture drawn at its own size or larger reads only its first level; sampling it without
    // the mipmaps gives the same pixels and spares the level selection at every pixel.
    GLuint full_size_sampler = 0;
    std::vector<Batch> batches;
    // How many glow passes a loading screen's frames have drawn once (prepare_scene_step()).
    int glow_warmed = 0;
    // How far the 3D scene's start-up has got (prepare_scene_step()), and whether it is done.
    int scene_step = 0;
    bool scene_ready = false;

    bool pass_timing = false;
    std::array<double, std::size_t(Pass::Count)> pass_ms{};
    std::chrono::steady_clock::time_point pass_mark;
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
    Impl& m = *impl_;
    for (GLuint p : {m.scene_program, m.scene_plain_program, m.tile_max_program, m.cover_program, m.particle_program, m.bright_program, m.blur_program, m.glow_program,
                     m.ui_program, m.ui_plain_program, m.ui_picture_program}) {
        if (p) glDeleteProgram(p);
    }
    for (Target* t : {&m.final_frame, &m.bloom_small, &m.bloom_a, &m.bloom_b, &m.tile_max}) t->release();
    GLuint buffers[] = {m.particle_vbo, m.ui_vbo, m.ui_ibo, m.instance_vbo, m.cover_vbo};
    glDeleteBuffers(5, buffers);
    GLuint vaos[] = {m.empty_vao, m.particle_vao, m.ui_vao, m.cover_vao};
    glDeleteVertexArrays(4, vaos);
    glDeleteTextures(1, &m.white);
    if (m.full_size_sampler) glDeleteSamplers(1, &m.full_size_sampler);
}

// ---- Start-up in steps -------------------------------------------------------------------------
// init() builds what a frame of UI needs; the 3D scene's shaders (and a first particle draw) are
// built a step a frame by prepare_scene_step(), from the frames of a loading screen, or all at
// once by the first frame that draws a scene.

namespace {
constexpr int kScenePrograms = 7;
constexpr int kSceneSteps = kScenePrograms + 1;  // then the particle draw
}  // namespace

int Renderer::start_up_steps_left() const {
    const Impl& m = *impl_;
    if (m.scene_step >= kSceneSteps && !m.scene_ready) return 0;  // no 3D on this driver: nothing to warm
    return (kSceneSteps - std::min(m.scene_step, kSceneSteps)) + (kGlowPasses - m.glow_warmed);
}

bool Renderer::prepare_scene_step() {
    struct SceneProgram {
        GLuint Impl::*slot;
        const char* name;
        const char* vs;
        const char* fs;
    };
    static const SceneProgram kSceneProgramList[] = {
        {&Impl::scene_program, "scene", kSceneVs, kSceneFs},
        {&Impl::scene_plain_program, "scene without pictures", kSceneVs, kScenePlainFs},
        {&Impl::particle_program, "particles", kParticleVs, kParticleFs},
        {&Impl::bright_program, "bloom bright pass", kFullscreenVs, kBrightFs},
        {&Impl::blur_program, "bloom blur", kFullscreenVs, kBlurFs},
        {&Impl::glow_program, "glow", kGlowVs, kGlowFs},
        {&Impl::tile_max_program, "glow tiles", kFullscreenVs, kTileMaxFs},
    };
    static_assert(std::size(kSceneProgramList) == kScenePrograms);
    Impl& m = *impl_;
    if (m.scene_step >= kSceneSteps) {
        // Then, with time still to spare, the glow's passes drawn once each.
        if (m.scene_ready && m.glow_warmed < kGlowPasses) warm_glow_pass(m.glow_warmed++);
        return m.scene_ready;
    }
    if (m.scene_step < kScenePrograms) {
        const SceneProgram& p = kSceneProgramList[m.scene_step++];
        m.*p.slot = build_program(p.name, p.vs, p.fs);
        return false;
    }
    ++m.scene_step;
    for (const SceneProgram& p : kSceneProgramList) {
        if (!(m.*p.slot)) {
            std::fprintf(stderr, "voltbench: the 3D scene cannot be drawn: its shaders do not build on this OpenGL "
                                 "driver; the screens still work\n");
            return false;
        }
    }
    const GLuint sp = m.scene_program, pp = m.scene_plain_program;
    m.su = {loc(sp, "u_view_projection"), loc(sp, "u_light_direction"), loc(sp, "u_light_colour"),
            loc(sp, "u_ambient"), loc(sp, "u_texture")};
    m.plain_su = {loc(pp, "u_view_projection"), loc(pp, "u_light_direction"), loc(pp, "u_light_colour"),
                  loc(pp, "u_ambient"), -1};
    m.particle_vp = loc(m.particle_program, "u_view_projection");
    m.particle_ppu = loc(m.particle_program, "u_pixels_per_unit");
    m.bright_threshold = loc(m.bright_program, "u_threshold");
    m.bright_step = loc(m.bright_program, "u_step");
    m.blur_step = loc(m.blur_program, "u_step");
    m.bloom_strength = loc(m.glow_program, "u_bloom_strength");
    m.glow_tiles = loc(m.glow_program, "u_tiles");
    m.glow_tile_uv = loc(m.glow_program, "u_tile_uv");
    m.glow_cutoff = loc(m.glow_program, "u_cutoff");
    glUseProgram(m.glow_program);
    glUniform1i(loc(m.glow_program, "u_bloom"), 0);
    glUniform1i(loc(m.glow_program, "u_tile_max"), 1);
    glUseProgram(0);
    prepare_particles();
    m.scene_ready = true;
    return true;
}

bool Renderer::scene_prepared() const { return impl_->scene_ready; }

bool Renderer::prepare_scene() {
    while (impl_->scene_step < kSceneSteps) prepare_scene_step();
    return impl_->scene_ready;
}

bool Renderer::init(std::string* error) {
    Impl& m = *impl_;
    m.cover_program = build_program("ui cover", kCoverVs, kCoverFs);
    m.ui_program = build_program("ui", kUiVs, kUiFs);
    m.ui_plain_program = build_program("ui plain", kUiSimpleVs, kUiPlainFs);
    m.ui_picture_program = build_program("ui picture", kUiSimpleVs, kUiPictureFs);
    if (!m.cover_program || !m.ui_program || !m.ui_plain_program || !m.ui_picture_program) {
        if (error) *error = "the renderer's shaders do not build on this OpenGL driver";
        return false;
    }
    glGenBuffers(1, &m.instance_vbo);
    m.ui_viewport = loc(m.ui_program, "u_viewport");
    m.ui_plain_viewport = loc(m.ui_plain_program, "u_viewport");
    m.ui_picture_viewport = loc(m.ui_picture_program, "u_viewport");

    glGenVertexArrays(1, &m.empty_vao);
    m.cover_viewport = loc(m.cover_program, "u_viewport");
    glGenVertexArrays(1, &m.cover_vao);
    glGenBuffers(1, &m.cover_vbo);
    glBindVertexArray(m.cover_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.cover_vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
    glBindVertexArray(0);

    glGenVertexArrays(1, &m.particle_vao);
    glGenBuffers(1, &m.particle_vbo);
    glBindVertexArray(m.particle_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.particle_vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(offsetof(ParticleVertex, size)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(offsetof(ParticleVertex, colour)));

    glGenVertexArrays(1, &m.ui_vao);
    glGenBuffers(1, &m.ui_vbo);
    glGenBuffers(1, &m.ui_ibo);
    glBindVertexArray(m.ui_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.ui_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ui_ibo);
    const struct {
        int size;
        std::size_t offset;
    } attrs[] = {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)},   {2, offsetof(UiVertex, local)},
                 {4, offsetof(UiVertex, colour)},   {4, offsetof(UiVertex, fill)}, {4, offsetof(UiVertex, clip)},
                 {1, offsetof(UiVertex, alpha_texture)}, {1, offsetof(UiVertex, depth)}};
    for (GLuint i = 0; i < 8; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attrs[i].size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(attrs[i].offset));
    }
    glBindVertexArray(0);

    // Untextured draws sample this, so one shader serves both.
    auto one_pixel = [](GLuint& tex, std::uint8_t value) {
        const std::uint8_t px[4] = {value, value, value, 255};
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    };
    one_pixel(m.white, 255);
    glGenSamplers(1, &m.full_size_sampler);
    glSamplerParameteri(m.full_size_sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(m.full_size_sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(m.full_size_sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(m.full_size_sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// A software rasteriser builds a shader's code for each set of states at its first draw. The
// particles first show mid-game (the table marker), so draw one now, into the window with the
// states a frame draws them with, while the game is still loading; the first frame clears it.
void Renderer::prepare_particles() {
    Impl& m = *impl_;
    const ParticleVertex one{Vec3(0.0f), 1.0f, Vec4(0.0f)};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 1, 1);
    glBindBuffer(GL_ARRAY_BUFFER, m.particle_vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof one), &one, GL_DYNAMIC_DRAW);
    m.particle_capacity = 1;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glUseProgram(m.particle_program);
    const Mat4 identity(1.0f);
    glUniformMatrix4fv(m.particle_vp, 1, GL_FALSE, &identity[0][0]);
    glUniform1f(m.particle_ppu, 1.0f);
    glBindVertexArray(m.particle_vao);
    glDrawArrays(GL_POINTS, 0, 1);
    glFinish();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

void Renderer::render(SceneFrame& scene, std::span<const UiDraw> ui, int width, int height, Output output) {
    Impl& m = *impl_;
    // Before any target is bound: the start-up's particle draw binds its own.
    const bool scene_ready = scene.has_camera && prepare_scene();
    width = std::max(width, 1);
    height = std::max(height, 1);
    m.bloom_on = scene.bloom && scene.has_camera;
    m.bloom_intensity = scene.bloom_intensity;
    m.bloom_threshold = scene.bloom_threshold;
    m.frame_width = width;
    m.frame_height = height;
    // Straight into the window when it is the size of the frame: no full-screen copy at the end.
    // Eight bits a channel: half floats cost a software rasteriser more than a whole pass, so
    // emission clips at 1 and kBloomGain makes up for it.
    if (output == Output::Offscreen) {
        m.final_frame.ensure(width, height, false, true);
        m.output_fbo = m.final_frame.fbo;
        m.output_has_depth = true;
    } else {
        m.output_fbo = 0;
        // Asked once: a window without a depth buffer cannot hide covered UI by depth.
        if (m.window_depth_bits < 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            GLint bits = 0;
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
            m.window_depth_bits = bits;
        }
        m.output_has_depth = m.window_depth_bits >= 16;
    }
    m.offscreen_valid = output == Output::Offscreen;
    if (m.bloom_on) {
        const int w = std::max(width / 4, 1), h = std::max(height / 4, 1);
        m.bloom_small.ensure(w, h, false, false);
        m.bloom_a.ensure(w, h, false, false);
        m.bloom_b.ensure(w, h, false, false);
        m.tile_max.ensure((w + 7) / 8, (h + 7) / 8, false, false);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, m.output_fbo);
    glViewport(0, 0, width, height);
    glClearColor(scene.clear_colour.r, scene.clear_colour.g, scene.clear_colour.b, 1.0f);
    if (m.pass_timing) {
        glFinish();
        m.pass_ms.fill(0.0);
        m.pass_mark = std::chrono::steady_clock::now();
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass_done(Pass::Clear);
    if (scene_ready) {
        cover_with_ui(ui);
        pass_done(Pass::Cover);
        draw_scene(scene);
    }
    if (m.bloom_on && scene_ready) draw_bloom();

    draw_ui(ui);
    pass_done(Pass::Ui);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::cover_with_ui(std::span<const UiDraw> ui) {
    Impl& m = *impl_;
    m.cover_vertices.clear();
    // With the glow on, what lies under the edge of a panel still glows out beyond it: the scene
    // is kept as far in as the blur reaches (its taps, 8 glow texels, plus the filtering).
    float inset = 0.0f;
    if (m.bloom_on) {
        const float texel = std::max(float(m.frame_width) / float(m.bloom_a.width),
                                     float(m.frame_height) / float(m.bloom_a.height));
        inset = (8.0f + 2.0f) * texel + 4.0f;
    }
    for (const UiDraw& d : ui) {
        if (!d.covers) continue;
        const float x0 = std::max(d.rect.x, d.clip.x) + inset, y0 = std::max(d.rect.y, d.clip.y) + inset;
        const float x1 = std::min(d.rect.x + d.rect.z, d.clip.x + d.clip.z) - inset;
        const float y1 = std::min(d.rect.y + d.rect.w, d.clip.y + d.clip.w) - inset;
        if (x1 <= x0 || y1 <= y0) continue;
        m.cover_vertices.insert(m.cover_vertices.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
    }
    if (m.cover_vertices.empty()) return;
    glBindVertexArray(m.cover_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.cover_vbo);
    if (m.cover_vertices.size() > m.cover_capacity) {
        m.cover_capacity = m.cover_vertices.capacity();
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.cover_capacity * sizeof(Vec2)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m.cover_vertices.size() * sizeof(Vec2)), m.cover_vertices.data());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glUseProgram(m.cover_program);
    glUniform2f(m.cover_viewport, float(m.frame_width), float(m.frame_height));
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(m.cover_vertices.size()));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(0);
}

void Renderer::draw_scene(SceneFrame& scene) {
    Impl& m = *impl_;
    m.view_projection = scene.projection * scene.view;
    m.opaque.clear();
    m.transparent.clear();
    // A mirroring view or model matrix turns the faces round.
    const bool view_mirrors = glm::determinant(glm::mat3(scene.view)) < 0.0f;
    for (SceneDraw& d : scene.draws) {
        const Vec4 p = scene.view * d.model[3];
        d.view_depth = glm::length(Vec3(p));
        const bool mirrored = view_mirrors != (glm::determinant(glm::mat3(d.model)) < 0.0f);
        d.cull = d.solid == 0 ? 0 : (d.solid > 0) != mirrored ? 1 : 2;
        (d.transparent || d.colour.a < 0.999f ? m.transparent : m.opaque).push_back(&d);
    }
    // Opaque: one instanced run per mesh and texture, each run near to far and the runs in the
    // order of their nearest member, so that what is hidden mostly fails the depth test before it
    // is shaded; see-through: far to near.
    std::sort(m.opaque.begin(), m.opaque.end(), [](const SceneDraw* a, const SceneDraw* b) {
        if (a->mesh != b->mesh) return a->mesh < b->mesh;
        if (a->submesh != b->submesh) return a->submesh < b->submesh;
        if (a->cull != b->cull) return a->cull < b->cull;
        return a->texture != b->texture ? a->texture < b->texture : a->view_depth < b->view_depth;
    });
    std::sort(m.transparent.begin(), m.transparent.end(),
              [](const SceneDraw* a, const SceneDraw* b) { return a->view_depth > b->view_depth; });
    m.runs.clear();
    for (std::size_t i = 0; i < m.opaque.size();) {
        const SceneDraw& d = *m.opaque[i];
        std::size_t j = i + 1;
        while (j < m.opaque.size() && m.opaque[j]->mesh == d.mesh && m.opaque[j]->submesh == d.submesh &&
               m.opaque[j]->cull == d.cull && m.opaque[j]->texture == d.texture) {
            ++j;
        }
        m.runs.push_back({i, j - i, d.view_depth});
        i = j;
    }
    std::sort(m.runs.begin(), m.runs.end(), [](const Impl::Run& a, const Impl::Run& b) {
        return a.nearest != b.nearest ? a.nearest < b.nearest : a.first < b.first;
    });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    for (const auto& [program, u] : {std::pair{m.scene_program, m.su}, std::pair{m.scene_plain_program, m.plain_su}}) {
        glUseProgram(program);
        glUniformMatrix4fv(u.view_projection, 1, GL_FALSE, &m.view_projection[0][0]);
        glUniform3fv(u.light_direction, 1, &scene.light_direction[0]);
        glUniform3fv(u.light_colour, 1, &scene.light_colour[0]);
        glUniform3fv(u.ambient, 1, &scene.ambient[0]);
    }
    glUseProgram(m.scene_program);
    glUniform1i(m.su.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    GLuint in_use = m.scene_program;

    // One instance record per draw, opaque ones first in the order of their runs, uploaded in one go.
    m.instances.clear();
    for (const Impl::Run& r : m.runs) {
        for (std::size_t i = r.first; i < r.first + r.count; ++i) {
            const SceneDraw* d = m.opaque[i];
            m.instances.push_back({d->model, d->colour, Vec4(d->emission, d->unlit ? 0.0f : 1.0f)});
        }
    }
    for (const SceneDraw* d : m.transparent) {
        m.instances.push_back({d->model, d->colour, Vec4(d->emission, d->unlit ? 0.0f : 1.0f)});
    }
    glBindBuffer(GL_ARRAY_BUFFER, m.instance_vbo);
    if (m.instances.size() > m.instance_capacity) {
        m.instance_capacity = std::max<std::size_t>(m.instances.size() * 2, 256);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.instance_capacity * sizeof(Instance)), nullptr, GL_DYNAMIC_DRAW);
    }
    if (!m.instances.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m.instances.size() * sizeof(Instance)), m.instances.data());
    }

    auto draw_run = [&](const SceneDraw& d, std::size_t first, std::size_t count) {
        const GLuint program = d.texture ? m.scene_program : m.scene_plain_program;
        if (program != in_use) glUseProgram(in_use = program);
        if (d.texture) glBindTexture(GL_TEXTURE_2D, d.texture);
        meshes_.draw_instanced(d.mesh, d.submesh, m.instance_vbo, first * sizeof(Instance), sizeof(Instance),
                               int(count));
    };

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // The back faces of closed solids are hidden behind their front faces: culling them spares
    // the rasteriser a depth test for each of their pixels.
    std::uint8_t culling = 0;
    std::size_t slot = 0;
    for (const Impl::Run& r : m.runs) {
        const SceneDraw& d = *m.opaque[r.first];
        if (d.cull != culling) {
            if (culling == 0) glEnable(GL_CULL_FACE);
            if (d.cull == 0) glDisable(GL_CULL_FACE);
            else glCullFace(d.cull == 1 ? GL_BACK : GL_FRONT);
            culling = d.cull;
        }
        draw_run(d, slot, r.count);
        slot += r.count;
    }
    if (culling != 0) glDisable(GL_CULL_FACE);
    pass_done(Pass::Opaque);

    if (!m.transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // Inner faces first, then outer ones, so a see-through box reads as a solid of glass.
        glEnable(GL_CULL_FACE);
        for (std::size_t i = 0; i < m.transparent.size(); ++i) {
            const std::size_t at = m.opaque.size() + i;
            glCullFace(GL_FRONT);
            draw_run(*m.transparent[i], at, 1);
            glCullFace(GL_BACK);
            draw_run(*m.transparent[i], at, 1);
        }
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
    pass_done(Pass::Transparent);

    if (!scene.particles.empty()) {
        m.particle_vertices.clear();
        for (const ParticleDraw& p : scene.particles) m.particle_vertices.push_back({p.position, p.size, p.colour});
        glBindBuffer(GL_ARRAY_BUFFER, m.particle_vbo);
        const auto bytes = m.particle_vertices.size() * sizeof(ParticleVertex);
        if (m.particle_vertices.size() > m.particle_capacity) {
            m.particle_capacity = m.particle_vertices.capacity();
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.particle_capacity * sizeof(ParticleVertex)), nullptr,
                         GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), m.particle_vertices.data());
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glDepthMask(GL_FALSE);
        glEnable(GL_PROGRAM_POINT_SIZE);
        glUseProgram(m.particle_program);
        glUniformMatrix4fv(m.particle_vp, 1, GL_FALSE, &m.view_projection[0][0]);
        glUniform1f(m.particle_ppu, scene.projection[1][1] * float(m.frame_height) * 0.5f);
        glBindVertexArray(m.particle_vao);
        glDrawArrays(GL_POINTS, 0, GLsizei(m.particle_vertices.size()));
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    pass_done(Pass::Particles);
}

void Renderer::draw_bloom() {
    for (int pass = 0; pass < kGlowPasses; ++pass) glow_pass(pass);
    impl_->glow_warmed = kGlowPasses;  // drawn for real: nothing left to warm
}

void Renderer::glow_pass(int pass) {
    Impl& m = *impl_;
    switch (pass) {
        case 0:
            glDisable(GL_BLEND);
            glDisable(GL_DEPTH_TEST);
            glBindVertexArray(m.empty_vao);
            glActiveTexture(GL_TEXTURE0);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, m.output_fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.bloom_small.fbo);
            glBlitFramebuffer(0, 0, m.frame_width, m.frame_height, 0, 0, m.bloom_small.width, m.bloom_small.height,
                              GL_COLOR_BUFFER_BIT, GL_LINEAR);
            pass_done(Pass::GlowShrink);
            break;
        case 1:
            bind_target(m.bloom_b);
            glUseProgram(m.bright_program);
            glUniform1f(m.bright_threshold, m.bloom_threshold);
            glUniform2i(m.bright_step, 1, 0);
            glBindTexture(GL_TEXTURE_2D, m.bloom_small.colour);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            pass_done(Pass::GlowBright);
            break;
        case 2:
            bind_target(m.bloom_a);
            glUseProgram(m.blur_program);
            glUniform2i(m.blur_step, 0, 1);
            glBindTexture(GL_TEXTURE_2D, m.bloom_b.colour);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            pass_done(Pass::GlowBlur);
            break;
        case 3:
            bind_target(m.tile_max);
            glUseProgram(m.tile_max_program);
            glBindTexture(GL_TEXTURE_2D, m.bloom_a.colour);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            pass_done(Pass::GlowTiles);
            break;
        default: {
            // Added onto the frame; its alpha stays as it is. The blend clamps at 1 as the frame's
            // eight bits do. Below half a step of eight bits a tile would add nothing.
            const float strength = m.bloom_intensity * kBloomGain;
            glBindFramebuffer(GL_FRAMEBUFFER, m.output_fbo);
            glViewport(0, 0, m.frame_width, m.frame_height);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            glUseProgram(m.glow_program);
            glUniform1f(m.bloom_strength, strength);
            glUniform2i(m.glow_tiles, m.tile_max.width, m.tile_max.height);
            glUniform2f(m.glow_tile_uv, 8.0f / float(m.bloom_a.width), 8.0f / float(m.bloom_a.height));
            glUniform1f(m.glow_cutoff, strength > 0.0f ? 0.5f / 255.0f / strength : 2.0f);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, m.tile_max.colour);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, m.bloom_a.colour);
            glDrawArraysInstanced(GL_TRIANGLES, 0, 6, m.tile_max.width * m.tile_max.height);
            glDisable(GL_BLEND);
            pass_done(Pass::GlowAdd);
            break;
        }
    }
}

// The driver makes each glow pass's pixel code when the pass is first drawn, tens of
// milliseconds apiece on a software rasteriser: a loading screen's frames draw them once each
// on a few pixels of the window, so that the first frame of the shop does not make them all.
// The window's pixels are cleared by the frame that follows, and the glow adds nothing here.
void Renderer::warm_glow_pass(int pass) {
    Impl& m = *impl_;
    constexpr int kSide = 8;
    m.output_fbo = 0;
    m.frame_width = kSide * 4;
    m.frame_height = kSide * 4;
    m.bloom_intensity = 0.0f;
    m.bloom_threshold = 1.0f;
    if (pass == 0) {
        m.bloom_small.ensure(kSide, kSide, false, false);
        m.bloom_a.ensure(kSide, kSide, false, false);
        m.bloom_b.ensure(kSide, kSide, false, false);
        m.tile_max.ensure(1, 1, false, false);
    }
    const bool timing = m.pass_timing;
    m.pass_timing = false;
    glow_pass(pass);
    m.pass_timing = timing;
    glBindVertexArray(0);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {

bool inside(const Vec4& clip, const Vec2& p) {
    return p.x >= clip.x && p.y >= clip.y && p.x <= clip.x + clip.z && p.y <= clip.y + clip.w;
}

// An unturned rectangle cut down to its clip, its picture and fill coordinates with it, so that
// neither the pixels outside nor a clip test for each pixel cost anything. False when nothing
// is left.
bool crop_to_clip(UiDraw& d) {
    // The clip holds the pixel centres on its edges, which the rasteriser may leave out of a
    // rectangle with those edges: the cut goes a hair beyond them.
    constexpr float kHair = 1.0f / 64.0f;
    const float x0 = std::max(d.rect.x, d.clip.x - kHair), y0 = std::max(d.rect.y, d.clip.y - kHair);
    const float x1 = std::min(d.rect.x + d.rect.z, d.clip.x + d.clip.z + kHair);
    const float y1 = std::min(d.rect.y + d.rect.w, d.clip.y + d.clip.w + kHair);
    if (x1 <= x0 || y1 <= y0) return false;
    if (x0 == d.rect.x && y0 == d.rect.y && x1 == d.rect.x + d.rect.z && y1 == d.rect.y + d.rect.w) return true;
    const float fx0 = (x0 - d.rect.x) / d.rect.z, fx1 = (x1 - d.rect.x) / d.rect.z;
    const float fy0 = (y0 - d.rect.y) / d.rect.w, fy1 = (y1 - d.rect.y) / d.rect.w;
    auto part = [&](const Vec4& v) {
        return Vec4(v.x + (v.z - v.x) * fx0, v.y + (v.w - v.y) * fy0, v.x + (v.z - v.x) * fx1, v.y + (v.w - v.y) * fy1);
    };
    d.uv = part(d.uv);
    d.local = part(d.local);
    d.rect = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Whether solid rectangles hide enough of what is drawn before them to pay for a depth clear and
// a depth test on every rectangle: a tenth of the screen or more.
template <typename Batch, typename Vertex>
bool worth_hiding_covered(const std::vector<Batch>& batches, const std::vector<Vertex>& vertices, float screen) {
    auto bounds = [&](int quad) {
        const Vertex* v = &vertices[std::size_t(quad) * 4];
        Vec4 b{v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y};
        for (int k = 1; k < 4; ++k) {
            b = {std::min(b.x, v[k].position.x), std::min(b.y, v[k].position.y), std::max(b.z, v[k].position.x),
                 std::max(b.w, v[k].position.y)};
        }
        return b;
    };
    float hidden = 0.0f;
    for (const Batch& solid : batches) {
        if (solid.blend) continue;
        for (int j = solid.first_quad; j < solid.first_quad + solid.quads; ++j) {
            const Vec4 cover = bounds(j);
            // Small rectangles hide little; skipping them keeps this cheap.
            if ((cover.z - cover.x) * (cover.w - cover.y) < screen * 0.01f) continue;
            for (int i = 0; i < j; ++i) {
                const Vec4 under = bounds(i);
                const float w = std::min(cover.z, under.z) - std::max(cover.x, under.x);
                const float h = std::min(cover.w, under.w) - std::max(cover.y, under.y);
                if (w > 0.0f && h > 0.0f) hidden += w * h;
            }
        }
    }
    return hidden >= screen * 0.1f;
}

// The cheapest shader that draws the rectangle exactly as the full one would.
UiShader ui_shader_for(const UiDraw& d, const Vec2 (&corners)[4]) {
    for (const Vec2& p : corners) {
        if (!inside(d.clip, p)) return UiShader::Full;
    }
    if (d.fill != UiFill::None && d.fill_amount < 1.0f) return UiShader::Full;
    return d.texture == 0 && !d.alpha_texture ? UiShader::Plain : UiShader::Picture;
}

}  // namespace

void Renderer::draw_ui(std::span<const UiDraw> ui) {
    Impl& m = *impl_;
    if (ui.empty()) return;
    m.ui_vertices.clear();
    m.batches.clear();
    for (const UiDraw& whole : ui) {
        if (whole.rect.z <= 0.0f || whole.rect.w <= 0.0f || whole.colour.a <= 0.0f) continue;
        if (whole.fill != UiFill::None && whole.fill_amount <= 0.0f) continue;
        UiDraw d = whole;
        if (d.angle == 0.0f && !crop_to_clip(d)) continue;
        const Vec4 fill{float(int(d.fill)), d.fill_amount, float(d.fill_origin), d.fill_clockwise ? 1.0f : 0.0f};
        const float alpha_tex = d.alpha_texture ? 1.0f : 0.0f;
        const float x0 = d.rect.x, y0 = d.rect.y, x1 = d.rect.x + d.rect.z, y1 = d.rect.y + d.rect.w;
        Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        if (d.angle != 0.0f) {
            // Screen y grows downwards, so a counter-clockwise turn is (x, y) -> (x c + y s, -x s + y c).
            const Vec2 centre(x0 + 0.5f * d.rect.z, y0 + 0.5f * d.rect.w);
            const float c = std::cos(d.angle), s = std::sin(d.angle);
            for (Vec2& p : corners) {
                const Vec2 r = p - centre;
                p = centre + Vec2(r.x * c + r.y * s, -r.x * s + r.y * c);
            }
        }
        const GLuint tex = d.texture ? d.texture : m.white;
        const UiShader shader = ui_shader_for(d, corners);
        // At its own size or larger, allowing for rounding; text has no mipmaps and keeps its own
        // sampling.
        const bool unshrunk = d.texture && !d.alpha_texture && d.texels.x > 0.0f &&
                              std::abs(d.uv.z - d.uv.x) * d.texels.x <= d.rect.z * 1.001f &&
                              std::abs(d.uv.w - d.uv.y) * d.texels.y <= d.rect.w * 1.001f;
        // A solid rectangle blended over what is under it comes out as itself: the blend only
        // costs a read of every pixel under it.
        const bool blend = !d.covers;
        const int quad = int(m.ui_vertices.size() / 4);
        if (m.batches.empty() || m.batches.back().texture != tex || m.batches.back().shader != shader ||
            m.batches.back().unshrunk != unshrunk || m.batches.back().blend != blend) {
            m.batches.push_back({tex, shader, unshrunk, blend, quad, 0});
        }
        ++m.batches.back().quads;
        const Vec4& l = d.local;
        m.ui_vertices.push_back({corners[0], {d.uv.x, d.uv.y}, {l.x, l.y}, d.colour, fill, d.clip, alpha_tex, 0.0f});
        m.ui_vertices.push_back({corners[1], {d.uv.z, d.uv.y}, {l.z, l.y}, d.colour, fill, d.clip, alpha_tex, 0.0f});
        m.ui_vertices.push_back({corners[2], {d.uv.z, d.uv.w}, {l.z, l.w}, d.colour, fill, d.clip, alpha_tex, 0.0f});
        m.ui_vertices.push_back({corners[3], {d.uv.x, d.uv.w}, {l.x, l.w}, d.colour, fill, d.clip, alpha_tex, 0.0f});
    }
    const std::size_t quads = m.ui_vertices.size() / 4;
    if (quads == 0) return;
    const bool hide_covered = m.output_has_depth && worth_hiding_covered(m.batches, m.ui_vertices, float(m.frame_width) * float(m.frame_height));
    if (hide_covered) {
        // Nearer as they come, all inside the clip volume (NDC -1..1).
        for (std::size_t q = 0; q < quads; ++q) {
            const float depth = 1.0f - 2.0f * float(q + 1) / float(quads + 1);
            for (std::size_t k = 0; k < 4; ++k) m.ui_vertices[q * 4 + k].depth = depth;
        }
    }

    glBindVertexArray(m.ui_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.ui_vbo);
    if (quads > m.ui_capacity) {
        m.ui_capacity = std::max<std::size_t>(quads * 2, 256);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.ui_capacity * 4 * sizeof(UiVertex)), nullptr, GL_DYNAMIC_DRAW);
        std::vector<std::uint32_t> indices;
        indices.reserve(m.ui_capacity * 6);
        for (std::uint32_t q = 0; q < m.ui_capacity; ++q) {
            const std::uint32_t b = q * 4;
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m.ui_vertices.size() * sizeof(UiVertex)), m.ui_vertices.data());

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const GLuint programs[] = {m.ui_program, m.ui_plain_program, m.ui_picture_program};
    const GLint viewports[] = {m.ui_viewport, m.ui_plain_viewport, m.ui_picture_viewport};
    for (int i = 0; i < 3; ++i) {
        glUseProgram(programs[i]);
        glUniform2f(viewports[i], float(m.frame_width), float(m.frame_height));
    }
    glActiveTexture(GL_TEXTURE0);
    GLuint bound = 0;
    bool sampler_bound = false;
    bool blending = true;
    auto draw_batch = [&](const Impl::Batch& b) {
        const GLuint program = programs[int(b.shader)];
        if (program != bound) glUseProgram(bound = program);
        if (b.blend != blending) {
            if (b.blend) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
            blending = b.blend;
        }
        if (b.unshrunk != sampler_bound) {
            glBindSampler(0, b.unshrunk ? m.full_size_sampler : 0);
            sampler_bound = b.unshrunk;
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawElements(GL_TRIANGLES, b.quads * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::size_t(b.first_quad) * 6 * sizeof(std::uint32_t)));
    };
    if (hide_covered) {
        // Solid rectangles first, the last drawn first, each writing its depth; then the others in
        // their order, each tested against those depths. A pixel under a later solid rectangle is
        // then never shaded, and every pixel still comes out as painting them in order would: a
        // solid rectangle replaces whatever was under it.
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        for (auto b = m.batches.rbegin(); b != m.batches.rend(); ++b) {
            if (!b->blend) draw_batch(*b);
        }
        glDepthMask(GL_FALSE);
        for (const Impl::Batch& b : m.batches) {
            if (b.blend) draw_batch(b);
        }
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_DEPTH_TEST);
    } else {
        for (const Impl::Batch& b : m.batches) draw_batch(b);
    }
    if (sampler_bound) glBindSampler(0, 0);
    glDisable(GL_BLEND);
}

const char* Renderer::pass_name(Pass pass) {
    static constexpr const char* kNames[] = {"clear",       "ui cover",     "opaque 3d",  "see-through 3d",
                                             "particles",   "glow shrink",  "glow bright", "glow blur",
                                             "glow tiles",  "glow add",     "ui"};
    static_assert(std::size(kNames) == std::size_t(Pass::Count));
    return pass < Pass::Count ? kNames[std::size_t(pass)] : "";
}

void Renderer::set_pass_timing(bool on) { impl_->pass_timing = on; }

std::span<const double> Renderer::pass_times() const { return impl_->pass_ms; }

void Renderer::pass_done(Pass pass) {
    Impl& m = *impl_;
    if (!m.pass_timing) return;
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    m.pass_ms[std::size_t(pass)] += std::chrono::duration<double, std::milli>(now - m.pass_mark).count();
    m.pass_mark = now;
}

bool Renderer::has_offscreen_frame() const { return impl_->offscreen_valid; }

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
