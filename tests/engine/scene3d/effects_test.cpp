/*
 * Steps particle markers through ordinary, extreme and interrupted time and checks the pool they
 * keep: how many particles are alive, where they are and whether a seed repeats them. Tests move a
 * marker either through world steps or by calling advance directly, and they stop births by
 * setting the rate to zero so that the pool can drain. Several worlds side by side show that equal
 * seeds give equal patterns and that the world's own random sequence is not used up. A short last
 * test covers the bloom settings.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene3d/particle_marker.h"
#include "engine/scene3d/post_processing.h"

using namespace vb;

namespace {

class MarkerTest : public ::testing::Test {
protected:
    World w;
    Node& spot = w.create_node("Marker");
    ParticleMarker& marker = spot.add<ParticleMarker>();
};

}  // namespace

TEST_F(MarkerTest, ParticlesRiseAndDieWithinThePool) {
    marker.rate = 10000.0f;  // far more than the pool holds
    w.step_frames(30);
    EXPECT_EQ(marker.alive_count(), ParticleMarker::kMaxParticles);
    float highest = 0.0f;
    for (const auto& p : marker.particles()) {
        if (!p.alive) continue;
        // The distance leaves out y, because particles rise out of the disc in which they are
        // born.
        EXPECT_LE(glm::length(Vec2(p.offset.x, p.offset.z)), marker.radius + 1e-5f);
        EXPECT_GT(p.fade(), 0.0f);
        highest = std::max(highest, p.offset.y);
    }
    EXPECT_GT(highest, 0.0f);
    marker.rate = 0.0f;
    w.step_frames(120);  // two seconds: past every lifetime
    EXPECT_EQ(marker.alive_count(), 0u);
}

// A huge time scale makes one step owe more births than a float can count down by ones.
TEST_F(MarkerTest, HugeOrBrokenStepsFillThePoolAndTheMarkerGoesOn) {
    // At 1e28 a float minus one is the same float, so a loop paying off births one by one would
    // never end. Infinity and NaN must not leak into ages or offsets either.
    const float steps[] = {1e7f / 60.0f, 1e30f / 60.0f, std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    for (float dt : steps) {
        SCOPED_TRACE(dt);
        // An ordinary step first, so that live particles are present when the extreme one arrives.
        marker.advance(1.0f);
        marker.advance(dt);
        EXPECT_LE(marker.alive_count(), ParticleMarker::kMaxParticles);
        for (const auto& p : marker.particles()) {
            if (!p.alive) continue;
            EXPECT_TRUE(std::isfinite(p.offset.y) && std::isfinite(p.age));
        }
        // Draining the pool means the count below comes from new births alone: 20 a second for 0.5
        // seconds is 10, give or take one for a carried fraction.
        marker.rate = 0.0f;
        marker.advance(10.0f);
        EXPECT_EQ(marker.alive_count(), 0u);
        marker.rate = 20.0f;
        marker.advance(0.5f);
        EXPECT_GE(marker.alive_count(), 9u) << "births go on at the usual rate afterwards";
        EXPECT_LE(marker.alive_count(), 11u);
    }
}

TEST_F(MarkerTest, SameSeedSamePatternAndTheWorldsRandomUntouched) {
    World other;
    ParticleMarker& twin = other.create_node("Marker").add<ParticleMarker>();
    World reference;  // same seed, no marker
    w.step_frames(40);
    other.step_frames(40);
    reference.step_frames(40);
    for (std::size_t i = 0; i < ParticleMarker::kMaxParticles; ++i) {
        EXPECT_EQ(marker.particles()[i].alive, twin.particles()[i].alive);
        EXPECT_EQ(marker.particles()[i].offset, twin.particles()[i].offset);
    }
    // Had the marker drawn from the world's generator, the two sequences would be out of step and
    // the next draw would differ.
    EXPECT_EQ(w.random().range(0, 1 << 30), reference.random().range(0, 1 << 30));
}

TEST_F(MarkerTest, SeedSetAfterCreationIsTheOneUsed) {
    World other;
    ParticleMarker& late = other.create_node("Marker").add<ParticleMarker>();
    // Set after the component was added but before the first step, so the seed must not be
    // consumed at creation.
    late.seed = 99;
    marker.seed = 99;
    w.step_frames(20);
    other.step_frames(20);
    EXPECT_EQ(marker.particles()[0].offset, late.particles()[0].offset);
    World third;
    ParticleMarker& different = third.create_node("Marker").add<ParticleMarker>();
    third.step_frames(20);
    EXPECT_NE(different.particles()[0].offset, late.particles()[0].offset) << "the seed matters";
}

TEST_F(MarkerTest, StopsWithItsNodeAndRestartsFresh) {
    w.step_frames(30);
    const std::size_t shown = marker.alive_count();
    ASSERT_GT(shown, 0u);
    spot.set_active(false);
    const auto frozen = marker.particles();
    w.step_frames(30);
    EXPECT_EQ(marker.particles()[0].age, frozen[0].age) << "no stepping while hidden";
    spot.set_active(true);
    // Checked before any step: activation itself has to clear the pool. The equal count after 30
    // more frames then relies on the random sequence restarting as well.
    EXPECT_EQ(marker.alive_count(), 0u) << "a new showing starts empty";
    w.step_frames(30);
    EXPECT_EQ(marker.alive_count(), shown) << "and replays the same pattern";
}

TEST(PostProcessingTest, BloomSwitchAndIntensity) {
    World w;
    auto& effect = w.create_node("Main Camera").add<PostProcessing>();
    EXPECT_TRUE(effect.bloom_enabled());
    effect.set_bloom_enabled(false);
    EXPECT_FALSE(effect.bloom_enabled());
    // A negative intensity is stored as zero.
    effect.set_bloom_intensity(-2.0f);
    EXPECT_EQ(effect.bloom_intensity(), 0.0f);
}
