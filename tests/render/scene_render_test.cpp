/*
 * Renders small 3D scenes and judges them by the colours of a few spots in the finished frame, not
 * by comparing whole images with stored ones. A test places a camera and boxes in the fixture's
 * world, calls render(), projects a known world point to its pixel with screen() and reads the
 * colour there with average(). Colours belong to the latest render(), so tests that draw twice
 * must read or copy the first result before drawing again. Expected values are worked out from the
 * material colours, with tolerances where blending or lighting makes them inexact.
 */
#include <gtest/gtest.h>

#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/particle_marker.h"
#include "engine/scene3d/post_processing.h"
#include "render_fixture.h"

namespace vb::render::testing {
namespace {

class SceneRenderTest : public RenderTest {
protected:
    Camera& add_camera(Vec3 position, Vec3 euler) {
        Node& n = world_.create_node("Main Camera");
        n.set_tag("MainCamera");
        n.set_position(position);
        n.set_euler(euler);
        return n.add<Camera>(60.0f, 0.1f, 100.0f);
    }
    // The box is centred on `position`, so a face lies half of `size` away: a unit box at z = 3
    // has its front face at z = 2.5 and its top at y = 0.5. The tests derive their sample points
    // from this.
    Node& add_box(const char* name, Vec3 position, Vec3 size, std::shared_ptr<Material> material) {
        Node& n = world_.create_node(name);
        n.set_position(position);
        n.add<MeshRenderer>(Mesh::box(size), std::move(material));
        return n;
    }
    static std::shared_ptr<Material> colour(Vec4 c, const char* shader = "Standard") {
        auto m = Material::create(shader, c);
        // Blending is a mode of the material, set apart from its alpha. A colour with alpha 0.4
        // gets the see-through mode here, while alpha 1 keeps the mode the material was created
        // with.
        if (c.a < 1.0f) m->set_transparency(Transparency::SeeThrough);
        return m;
    }
    // Dereferences the main camera unchecked, so add_camera() must have run first. The cast is
    // needed because this method is const and Camera::main() is handed a non-const world.
    Vec2 screen(Vec3 world_point) const {
        return Vec2(Camera::main(const_cast<World&>(world_))->world_to_screen(world_point));
    }
};

TEST_F(SceneRenderTest, LitBoxShowsFacesInDifferentShades) {
    // The camera stands right of, above and in front of the box and is turned towards it, so the
    // top, front and right faces are all in view for sampling.
    add_camera({1.2f, 1.4f, 0.0f}, {25.0f, -15.0f, 0.0f});
    add_box("Box", {0, 0, 3}, Vec3(1.0f), colour({0.8f, 0.8f, 0.8f, 1.0f}));
    render();
    keep("lit-box");
    const Rgba background = average({4, 4});
    const Rgba top = average(screen({0, 0.5f, 3}));
    const Rgba front = average(screen({0, 0, 2.5f}));
    const Rgba side = average(screen({0.5f, 0, 3}));
    for (const Rgba& face : {top, front, side}) EXPECT_GT(std::abs(face.luma() - background.luma()), 15);
    EXPECT_GT(std::abs(top.luma() - front.luma()), 15) << "top and front faces are lit alike";
    EXPECT_GT(std::abs(front.luma() - side.luma()), 15) << "front and side faces are lit alike";
}

TEST_F(SceneRenderTest, UnlitMaterialIgnoresTheLight) {
    add_camera({1.2f, 1.4f, 0.0f}, {25.0f, -15.0f, 0.0f});
    add_box("Box", {0, 0, 3}, Vec3(1.0f), colour({0.2f, 0.6f, 1.0f, 1.0f}, "Unlit"));
    render();
    const Rgba top = average(screen({0, 0.5f, 3}));
    const Rgba front = average(screen({0, 0, 2.5f}));
    // Unlit colours reach the frame unchanged: blue 1.0 gives 255 and green 0.6 gives 0.6 * 255 =
    // 153. With no shading the two faces must match exactly, hence the strict comparison of luma
    // below.
    EXPECT_NEAR(top.b, 255, 2);
    EXPECT_NEAR(front.g, 153, 2);
    EXPECT_EQ(top.luma(), front.luma());
}

// A see-through box in front of a red one: the red shows through, tinted by the front colour.
TEST_F(SceneRenderTest, SeeThroughBoxShowsWhatIsBehindIt) {
    add_camera({0, 0, 0}, {0, 0, 0});
    add_box("Behind", {0, 0, 6}, {2, 2, 0.5f}, colour({1, 0, 0, 1}, "Unlit"));
    Node& front = add_box("Glass", {0, 0, 3}, {1, 1, 0.2f}, colour({0, 0, 1, 0.4f}, "Unlit"));
    render();
    keep("see-through");
    const Vec2 centre = screen({0, 0, 3});
    const Rgba through = average(centre);
    // Light passes two glass faces: red is left at (1 - 0.4)^2 of its strength.
    EXPECT_NEAR(through.r, 92, 12) << "the red box behind is hidden or not dimmed by the glass";
    // Each glass face keeps 0.6 of what is behind it and adds 0.4 blue: 102 after the first, then
    // 0.6 * 102 + 102 = 163 after the second. The bound is far looser than that.
    EXPECT_GT(through.b, 60) << "the glass leaves no tint";

    // Edits the material the box already uses, so the second frame also shows that a change made
    // after a draw is picked up. The camera has not moved, so `centre` still holds.
    front.get<MeshRenderer>()->material(0)->set_color({0, 0, 1, 1});
    front.get<MeshRenderer>()->material(0)->set_transparency(Transparency::Opaque);
    render();
    const Rgba solid = average(centre);
    EXPECT_LT(solid.r, 10) << "an opaque box lets the red through";
    EXPECT_GT(solid.b, 240);
}

// See-through boxes draw after opaque ones whatever their order in the scene.
TEST_F(SceneRenderTest, SeeThroughDrawsAfterOpaqueWhateverTheOrder) {
    add_camera({0, 0, 0}, {0, 0, 0});
    // The glass is created before the red box, the reverse of the test above. Two faces at alpha
    // 0.5 leave red at 0.25 * 255, about 64, and bring green to about 191.
    add_box("Glass", {0, 0, 3}, {1, 1, 0.2f}, colour({0, 1, 0, 0.5f}, "Unlit"));
    add_box("Behind", {0, 0, 6}, {2, 2, 0.5f}, colour({1, 0, 0, 1}, "Unlit"));
    render();
    const Rgba through = average(screen({0, 0, 3}));
    EXPECT_NEAR(through.r, 64, 12);
    EXPECT_GT(through.g, 90);
}

TEST_F(SceneRenderTest, BloomSpreadsEmissionAroundTheBoxOnlyWhenSwitchedOn) {
    Camera& camera = add_camera({0, 0, 0}, {0, 0, 0});
    auto& pp = camera.node().add<PostProcessing>();
    auto glow = colour({0.1f, 0.1f, 0.1f, 1});
    glow->set_emission_color({1.5f, 1.2f, 0.3f, 1});
    add_box("Glow", {0, 0, 4}, {0.6f, 0.6f, 0.6f}, glow);

    pp.set_bloom_enabled(false);
    render();
    // The box is 0.6 wide, so its front face ends at x = 0.3 and z = 3.7. This point is 0.12
    // beyond that edge: off the box, but close enough for the glow to reach.
    const Vec2 beside = screen({0.42f, 0, 3.7f});
    const Rgba dark = average(beside, 1);
    // Copied because the next render() replaces the pixels, and the corners are compared between
    // both frames.
    const std::vector<std::uint8_t> without = pixels_;
    pp.set_bloom_enabled(true);
    render();
    keep("bloom");
    const Rgba glowing = average(beside, 1);
    EXPECT_GT(glowing.luma(), dark.luma() + 12) << "no glow next to the emissive box";
    EXPECT_GT(average(screen({0, 0, 3.7f})).r, 240) << "the emissive face is not bright";
    // Far from the box the glow adds nothing at all.
    for (Vec2 corner : {Vec2(4, 4), Vec2(kWidth - 5, 4), Vec2(4, kHeight - 5), Vec2(kWidth - 5, kHeight - 5)}) {
        // Byte offset of the pixel in tightly packed RGBA rows: row times width plus column, times
        // four. Offsets 0 and 1 from it are red and green.
        const std::size_t i = (std::size_t(corner.y) * std::size_t(kWidth) + std::size_t(corner.x)) * 4;
        EXPECT_EQ(pixels_[i], without[i]) << "glow at " << corner.x << ", " << corner.y;
        EXPECT_EQ(pixels_[i + 1], without[i + 1]) << "glow at " << corner.x << ", " << corner.y;
    }
}

TEST_F(SceneRenderTest, ParticleMarkerDrawsGlowingPoints) {
    add_camera({0, 0, 0}, {0, 0, 0});
    Node& n = world_.create_node("Marker");
    n.set_position({0, -0.3f, 2});
    auto& marker = n.add<ParticleMarker>();
    marker.size = 0.15f;
    // The marker is advanced by hand so that it has live particles before the frame; the assertion
    // stops the test if none exist, as there would be nothing to count.
    marker.advance(1.0f);
    ASSERT_GT(marker.alive_count(), 0u);
    render();
    keep("particles");
    int bright = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) bright += at(x, y).r > 120 ? 1 : 0;
    }
    EXPECT_GT(bright, 20) << "the marker's particles are not drawn";

    // A count of zero here also shows that the empty background never passes the threshold of 120,
    // so the bright pixels counted before came from the particles.
    n.set_active(false);
    render();
    bright = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) bright += at(x, y).r > 120 ? 1 : 0;
    }
    EXPECT_EQ(bright, 0) << "an inactive marker is still drawn";
}

// A picture on a box face facing the camera reads as it does in the picture: upright, unmirrored.
TEST_F(SceneRenderTest, MaterialPictureIsMappedUprightOntoTheFace) {
    Picture p;
    p.name = "corners";
    p.width = p.height = 2;
    // Top row red, green; bottom row blue, white.
    p.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    world_.pictures().add(p);
    add_camera({0, 0, 0}, {0, 0, 0});
    auto m = colour({1, 1, 1, 1}, "Unlit");
    m->set_picture("corners");
    add_box("Picture Box", {0, 0, 3}, {2, 2, 0.1f}, m);
    render();
    keep("picture-box");
    // The front face spans -1 to 1 both ways at z = 3 - 0.05 = 2.95, so points at 0.5 from the
    // middle hit the centres of the picture's four pixels. Three differently coloured corners are
    // enough to tell any flip or quarter turn.
    const Rgba top_left = average(screen({-0.5f, 0.5f, 2.95f}));
    const Rgba top_right = average(screen({0.5f, 0.5f, 2.95f}));
    const Rgba bottom_left = average(screen({-0.5f, -0.5f, 2.95f}));
    EXPECT_GT(top_left.r, 200);
    EXPECT_LT(top_left.g, 60);
    EXPECT_GT(top_right.g, 200);
    EXPECT_LT(top_right.r, 60);
    EXPECT_GT(bottom_left.b, 200);
    EXPECT_LT(bottom_left.r, 60);
}

TEST_F(SceneRenderTest, ResizedFrameFollowsTheScreenSize) {
    add_camera({0, 0, 0}, {0, 0, 0});
    add_box("Box", {0, 0, 3}, Vec3(1.0f), colour({1, 1, 1, 1}, "Unlit"));
    render(200, 100);
    EXPECT_EQ(width_, 200);
    EXPECT_EQ(height_, 100);
    // The middle of a 200 x 100 frame, which the white box must cover.
    EXPECT_GT(average({100, 50}).luma(), 250);
}

}  // namespace
}  // namespace vb::render::testing
