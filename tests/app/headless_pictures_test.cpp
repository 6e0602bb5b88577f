// Pictures cost nothing where nobody looks: a headless start-up of the game scene draws none
// of them, and its rounded panels share one sliced corner picture per radius.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/core/session.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace vb::app {
namespace {

std::unique_ptr<Session> headless_game_scene() {
    Options options;
    options.headless = true;
    options.fresh_data = true;
    options.seed = 7;
    options.seed_given = true;
    auto session = make_session(options);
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
        EXPECT_TRUE(radii.insert(*set.begin()).second) << "two corner pictures of radius " << *set.begin();
    }
}

}  // namespace
}  // namespace vb::app
