#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tween_fixture.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every allocation of this test program; only the difference across a few frames matters.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace vb;
using namespace vb::test;

namespace {

TEST_F(TweenFixture, RunningTweensAllocateNothingFrameToFrame) {
    Lifetime guard;
    float value = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Node& n = world.create_node("N");
        tweens.move(n, Vec3(1.0f), 0.3f).loops(kForever);
        tweens.rotate_local(n, Vec3(0.0f, 90.0f, 0.0f), 0.4f).loops(kForever).ease(Ease::Spring);
        tweens.scale_y(n, 2.0f, 0.5f).loops(kForever, LoopType::Restart);
        tweens::rotate_add(n, {{"y", 360.0f}, {"time", 1.0f}, {"looptype", "pingPong"}});
        tweens::shake_rotation(n, Vec3(5.0f), 100.0f);
    }
    tweens.value([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.2f, guard).loops(kForever);
    tweens.count(0, 10, 0.2f, [](int) {}, guard).loops(kForever);
    tweens.move(node, Vec3(2.0f), 0.1f).delay(0.5f);  // finishes inside the measured frames
    frames(10);
    const long before = g_allocations.load();
    frames(60);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(node.position(), Vec3(2.0f));
}

}  // namespace
