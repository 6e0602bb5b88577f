// Pictures cost nothing where nobody looks: a headless start-up of the game scene draws none
// of them, and its rounded panels share one sliced corner picture per radius. The loading scene
// makes every picture of the game scene ahead (undrawn), so that the game scene's build finds
// them all.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "app/core/session.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace vb::app {
namespace {

// A fresh headless session with a seed, so that every run plays the same.
std::unique_ptr<Session> headless_session() {
    Options options;
    options.headless = true;
    options.fresh_data = true;
    options.seed = 7;
    options.seed_given = true;
    return make_session(options);
}

std::unique_ptr<Session> headless_game_scene() {
    auto session = headless_session();
    session->world->load_scene("Game Scene");
    session->world->step_frames(120);
    return session;
}

TEST(HeadlessPicturesTest, StartingTheGameSceneHeadlessDrawsNoPicture) {
    auto session = headless_game_scene();
    const PictureLibrary& pictures = session->world->pictures();
    ASSERT_GT(pictures.size(), 5u) << "the scene made no pictures to leave undrawn";
    pictures.each([](const Picture& p) {
        EXPECT_FALSE(p.rasterised()) << p.name << " was drawn in a headless run";
        EXPECT_TRUE(p.rgba.empty()) << p.name << " holds pixels in a headless run";
    });
}

TEST(HeadlessPicturesTest, TheLoadingSceneMakesEveryPictureOfTheGameSceneAheadAndDrawsNone) {
    auto session = headless_session();
    World& world = *session->world;
    world.load_scene("Loading Scene");
    world.step_frames(10);
    std::map<std::string, std::pair<const Picture*, std::uint32_t>> ahead;
    world.pictures().each([&](const Picture& p) { ahead[p.name] = {&p, p.version}; });
    ASSERT_TRUE(ahead.count("FloorPlanks")) << "the game scene's pictures are not made by the loading scene";

    world.load_scene("Game Scene");
    world.step_frames(120);
    ASSERT_EQ(world.scene_name(), "Game Scene");
    world.pictures().each([&](const Picture& p) {
        const auto it = ahead.find(p.name);
        if (it == ahead.end()) {
            ADD_FAILURE() << p.name << " is made by the game scene's build only: add it to add_game_scene_pictures";
            return;
        }
        EXPECT_EQ(it->second.first, &p) << p.name << " was replaced";
        EXPECT_EQ(it->second.second, p.version) << p.name << " was made again";
        EXPECT_FALSE(p.rasterised()) << p.name << " was drawn in a headless run";
        EXPECT_TRUE(p.rgba.empty()) << p.name << " holds pixels in a headless run";
    });
}

TEST(HeadlessPicturesTest, RoundedPanelsShareOneSlicedCornerPicturePerRadius) {
    auto session = headless_game_scene();
    std::map<const Picture*, std::set<float>> borders;  // corner picture -> the borders images give it
    int sliced_images = 0;
    for (Image* image : session->world->find_behaviours<Image>(true)) {
        const Picture* p = image->picture();
        if (!p || p->slice_border == 0) continue;
        EXPECT_GT(image->slice_border(), 0.0f) << image->node().name() << " stretches a corner picture whole";
        // Drawn at twice the canvas size: the picture's border is twice the image's.
        EXPECT_FLOAT_EQ(float(p->slice_border), image->slice_border() * 2.0f) << image->node().name();
        borders[p].insert(image->slice_border());
        ++sliced_images;
    }
    EXPECT_GE(sliced_images, 15) << "the screen canvas's panels are not sliced";
    std::set<float> radii;
    for (const auto& [picture, set] : borders) {
        EXPECT_EQ(set.size(), 1u) << picture->name << " serves more than one radius";
        // The white corners, tinted where shown; a pill whose colour is its own (the mail tabs',
        // shown or hidden by a white or clear tint) is a picture apart.
        if (picture->name.rfind("PanelCorners", 0) != 0) continue;
        EXPECT_TRUE(radii.insert(*set.begin()).second) << "two corner pictures of radius " << *set.begin();
    }
}

}  // namespace
}  // namespace vb::app
