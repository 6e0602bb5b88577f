// The renderer's shortcuts leave the picture as the plain way of drawing would: back faces of
// closed solids culled, solid UI rectangles drawn first with depth, rectangles cut to their clip.
// Each case renders the frame records twice, once so that the shortcut applies and once so that
// it cannot, and compares the pixels.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene3d/mesh.h"
#include "render/scene_reader.h"
#include "render_fixture.h"

namespace vb::render::testing {
namespace {

class DrawPathsTest : public RenderTest {
protected:
    void TearDown() override {
        if (!textures_.empty()) glDeleteTextures(GLsizei(textures_.size()), textures_.data());
    }

    std::vector<std::uint8_t> draw(SceneFrame& scene, const std::vector<UiDraw>& ui) {
        Renderer& r = drawer_->renderer();
        r.render(scene, ui, kWidth, kHeight, Renderer::Output::Offscreen);
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        r.read_pixels(rgba, w, h);
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        return rgba;
    }

    // The largest difference of a colour channel between two frames.
    static int largest_difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        EXPECT_EQ(a.size(), b.size());
        int most = 0;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            if (i % 4 != 3) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
        }
        return most;
    }

    static int changed_pixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int n = 0;
        for (std::size_t i = 0; i + 3 < std::min(a.size(), b.size()); i += 4) {
            n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] ? 1 : 0;
        }
        return n;
    }

    // A picture of w x h with every texel from `texel`, mipmapped as the game's pictures are.
    template <typename F>
    std::uint32_t picture(int w, int h, F texel) {
        std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::array<std::uint8_t, 4> c = texel(x, y);
                std::copy(c.begin(), c.end(), rgba.begin() + (std::ptrdiff_t(y) * w + x) * 4);
            }
        }
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        textures_.push_back(tex);
        return tex;
    }

    static UiDraw rect(Vec4 r, Vec4 colour, std::uint32_t texture = 0, Vec2 texels = Vec2(0.0f)) {
        UiDraw d;
        d.rect = r;
        d.colour = colour;
        d.texture = texture;
        d.texels = texels;
        return d;
    }

    std::vector<GLuint> textures_;
};

TEST(SolidWinding, TellsClosedSolidsFromOpenSurfacesAndKnowsWhichWayTheyAreWound) {
    // Turned inside out: every triangle the other way round.
    auto reversed = [](std::shared_ptr<const Mesh> m) {
        std::vector<std::uint32_t> i = m->indices;
        for (std::size_t t = 0; t + 2 < i.size(); t += 3) std::swap(i[t + 1], i[t + 2]);
        return i;
    };
    const auto box = Mesh::box({1.0f, 2.0f, 0.5f});
    std::vector<std::uint32_t> box_without_a_face(box->indices.begin() + 6, box->indices.end());
    const auto two_parts = Mesh::combine("two", {{Mesh::box(Vec3(1.0f)), Mat4(1.0f)},
                                                 {Mesh::quad({1.0f, 1.0f}), glm::translate(Mat4(1.0f), {0, 2, 0})}});
    const std::uint32_t first_quad_index = two_parts->submeshes[1].first_index;
    const std::vector<std::uint32_t> box_part(two_parts->indices.begin(),
                                              two_parts->indices.begin() + first_quad_index);
    const std::vector<std::uint32_t> quad_part(two_parts->indices.begin() + first_quad_index, two_parts->indices.end());
    const int solid = solid_winding(box->positions, box->indices);
    ASSERT_NE(solid, 0);
    struct Case {
        const char* what;
        const std::vector<Vec3>& positions;
        std::vector<std::uint32_t> indices;
        int want;
    };
    const Case cases[] = {
        {"box", box->positions, box->indices, solid},
        {"cylinder", Mesh::cylinder(0.5f, 1.0f)->positions, Mesh::cylinder(0.5f, 1.0f)->indices, solid},
        {"sphere, poles and seam shared", Mesh::sphere(1.0f)->positions, Mesh::sphere(1.0f)->indices, solid},
        {"box turned inside out", box->positions, reversed(box), -solid},
        {"box with a face missing", box->positions, box_without_a_face, 0},
        {"plane", Mesh::plane({1.0f, 1.0f})->positions, Mesh::plane({1.0f, 1.0f})->indices, 0},
        {"quad", Mesh::quad({1.0f, 1.0f})->positions, Mesh::quad({1.0f, 1.0f})->indices, 0},
        {"combined mesh, its box part", two_parts->positions, box_part, solid},
        {"combined mesh, its quad part", two_parts->positions, quad_part, 0},
        {"no triangles", box->positions, {}, 0},
        {"an index past the positions", box->positions, {0, 1, 999}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(solid_winding(c.positions, c.indices), c.want) << c.what;
}

TEST_F(DrawPathsTest, CullingTheHiddenFacesOfSolidsChangesNoPixel) {
    SceneFrame scene;
    scene.has_camera = true;
    // As the engine's camera does: the world is left-handed, so the view mirrors z.
    scene.view = glm::scale(Mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::translate(Mat4(1.0f), {0.0f, -0.5f, 4.0f});
    scene.projection = glm::perspectiveRH_NO(glm::radians(60.0f), float(kWidth) / float(kHeight), 0.1f, 50.0f);
    struct Solid {
        std::shared_ptr<const Mesh> mesh;
        Mat4 model;
    };
    const Solid solids[] = {
        {Mesh::box({1.0f, 1.0f, 1.0f}),
         glm::rotate(glm::translate(Mat4(1.0f), {-1.2f, 0.8f, 0.0f}), 0.6f, {0.3f, 1.0f, 0.2f})},
        {Mesh::cylinder(0.8f, 1.2f),
         glm::rotate(glm::translate(Mat4(1.0f), {1.2f, 0.6f, 0.5f}), 0.9f, {1.0f, 0.0f, 0.3f})},
        {Mesh::sphere(0.9f), glm::translate(Mat4(1.0f), {0.0f, 0.0f, -0.5f})},
        // Mirrored: its faces come out the other way round on screen.
        {Mesh::box({1.4f, 0.5f, 0.8f}),
         glm::scale(glm::translate(Mat4(1.0f), {0.3f, -0.6f, 1.0f}), {-1.0f, 1.0f, 1.0f})},
    };
    auto drawn = [&](bool culled) {
        scene.draws.clear();
        for (const Solid& s : solids) {
            SceneDraw d;
            d.mesh = drawer_->renderer().meshes().get(*s.mesh);
            d.model = s.model;
            d.colour = {0.8f, 0.5f, 0.3f, 1.0f};
            d.solid = culled ? std::int8_t(solid_winding(s.mesh->positions, s.mesh->indices)) : 0;
            EXPECT_TRUE(!culled || d.solid != 0);
            scene.draws.push_back(d);
        }
        return draw(scene, {});
    };
    const std::vector<std::uint8_t> both_sides = drawn(false);
    const std::vector<std::uint8_t> culled = drawn(true);
    EXPECT_EQ(changed_pixels(culled, both_sides), 0);
    // The solids are on screen, so the comparison means something.
    scene.draws.clear();
    EXPECT_GT(changed_pixels(draw(scene, {}), culled), kWidth * kHeight / 20);
}

TEST_F(DrawPathsTest, SolidRectanglesDrawnFirstGiveThePixelsOfPaintingInOrder) {
    const std::uint32_t checker = picture(16, 16, [](int x, int y) {
        const std::uint8_t v = (x / 4 + y / 4) % 2 ? 230 : 40;
        return std::array<std::uint8_t, 4>{v, std::uint8_t(255 - v), 120, 255};
    });
    // A ring: see-through in the middle, as a button or an icon is.
    const std::uint32_t ring = picture(32, 32, [](int x, int y) {
        const float r = std::hypot(float(x) - 15.5f, float(y) - 15.5f);
        return std::array<std::uint8_t, 4>{250, 220, 40, std::uint8_t(r > 9.0f && r < 14.0f ? 255 : 0)};
    });
    SceneFrame no_scene;
    // What covers what, in order: a see-through veil, a solid picture, a solid panel over most of
    // both, a ring and a see-through label over the panel, a solid bar over the ring's edge.
    std::vector<UiDraw> ui = {
        rect({0, 0, 320, 240}, {0.2f, 0.3f, 0.9f, 0.5f}),   rect({10, 10, 160, 120}, {1, 1, 1, 1}, checker, {16, 16}),
        rect({40, 30, 240, 180}, {0.1f, 0.7f, 0.3f, 1.0f}), rect({100, 60, 96, 96}, {1, 1, 1, 1}, ring, {32, 32}),
        rect({60, 170, 200, 30}, {0.9f, 0.1f, 0.1f, 0.6f}), rect({150, 100, 120, 20}, {0.95f, 0.95f, 0.9f, 1.0f}),
    };
    for (UiDraw& d : ui) d.covers = d.colour.a >= 1.0f && d.texture != ring;
    const std::vector<std::uint8_t> shortcut = draw(no_scene, ui);
    // The same rectangles a hair short of solid are blended one over another, in order.
    for (UiDraw& d : ui) {
        if (d.covers) d.colour.a = 0.999f;
        d.covers = false;
    }
    const std::vector<std::uint8_t> painted = draw(no_scene, ui);
    EXPECT_LE(largest_difference(shortcut, painted), 1);
}

TEST_F(DrawPathsTest, ARectangleCutToItsClipShowsThePartOfItsPictureInsideIt) {
    const std::uint32_t gradient = picture(64, 32, [](int x, int y) {
        return std::array<std::uint8_t, 4>{std::uint8_t(x * 4), std::uint8_t(y * 8), 90, 255};
    });
    SceneFrame no_scene;
    struct Case {
        const char* what;
        Vec4 rect, clip;
        float alpha;
    };
    const Case cases[] = {
        {"clip inside, solid", {20, 20, 256, 128}, {60, 50, 100, 60}, 1.0f},
        {"clip over one corner, see-through", {20, 20, 256, 128}, {200, 100, 200, 200}, 0.7f},
        {"clip at half pixels", {20, 20, 256, 128}, {40.5f, 30.5f, 120.5f, 80.5f}, 1.0f},
        {"clip misses it", {20, 20, 256, 128}, {300, 200, 10, 10}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiDraw whole = rect(c.rect, {1, 1, 1, c.alpha}, gradient, {64, 32});
        const std::vector<std::uint8_t> unclipped = draw(no_scene, {whole});
        const std::vector<std::uint8_t> background = draw(no_scene, {});
        whole.clip = c.clip;
        const std::vector<std::uint8_t> clipped = draw(no_scene, {whole});
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Pixel centres inside the clip show the picture as it was, the rest what was under it.
                const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                const bool inside =
                    px >= c.clip.x && py >= c.clip.y && px <= c.clip.x + c.clip.z && py <= c.clip.y + c.clip.w;
                const std::vector<std::uint8_t>& want = inside ? unclipped : background;
                const std::size_t top = (std::size_t(y) * kWidth + std::size_t(x)) * 4;
                for (int k = 0; k < 3; ++k) wrong += std::abs(int(clipped[top + k]) - int(want[top + k])) > 1 ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace vb::render::testing
