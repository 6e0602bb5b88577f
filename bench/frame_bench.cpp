// One frame of a busy shop floor: 1,000 nodes with a small per-frame behaviour and 500 tweens.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace {

// Stands in for the game's many small behaviours: a little arithmetic and a transform write.
class Drift : public vb::Behaviour {
public:
    explicit Drift(float phase) : phase_(phase) {}

protected:
    void on_frame() override {
        // The phase runs on game time, so after one second at any frame rate it has grown by one
        // radian.
        phase_ += world().time().delta();
        // The position is read back first and only y replaced, so x and z keep what a tween has
        // written to them.
        vb::Vec3 p = node().local_position();
        p.y = 0.1f * std::sin(phase_);
        node().set_local_position(p);
    }

private:
    float phase_;
};

// The value tweens hold lambdas that capture this, so the object has to stay at its address while
// they run.
class FrameWorld {
public:
    explicit FrameWorld(int tween_count) {
        vb::Tweens& tweens = world_.service<vb::Tweens>();
        vb::Node& floor = world_.create_node("Floor");
        for (int i = 0; i < kNodes; ++i) {
            vb::Node& n = floor.add_child("Item" + std::to_string(i));
            // Items stand in rows of 40: item 85 lands at x = 5, z = 2.
            n.set_local_position(vb::Vec3(static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)));
            n.add<Drift>(static_cast<float>(i) * 0.1f);
        }
        for (int i = 0; i < tween_count; ++i) {
            // Tweens take every second item. With 500 the last index is 499 * 2 = 998, still
            // inside the 1,000 children; a larger count would run past them.
            vb::Node& n = *floor.child(static_cast<std::size_t>(i * 2));
            // Durations run from 0.50 to 0.99 s, so loops end on different frames: i = 73 gives
            // 0.73 s.
            const float time = 0.5f + 0.01f * static_cast<float>(i % 50);
            switch (i % 5) {
                case 0:
                    tweens.move_local_x(n, n.local_position().x + 1.0f, time).loops(vb::kForever);
                    break;
                case 1:
                    tweens.rotate(n, vb::Vec3(0.0f, 90.0f, 0.0f), time).loops(vb::kForever).ease(vb::Ease::InOutQuad);
                    break;
                case 2:
                    tweens.scale(n, 1.5f, time).loops(vb::kForever).ease(vb::Ease::Spring);
                    break;
                case 3:
                    tweens.move(n, n.position() + vb::Vec3(0.0f, 0.0f, 1.0f), time)
                        .loops(vb::kForever, vb::LoopType::Restart);
                    break;
                default:
                    // These tweens share one float rather than a node property, and each is tied
                    // to its node's lifetime.
                    tweens.value([this] { return value_; }, [this](float v) { value_ = v; }, 1.0f, time, n.lifetime())
                        .loops(vb::kForever)
                        .ease(vb::Ease::InOutBounce);
                    break;
            }
        }
        world_.step_frames(10);  // past first-frame hooks and tween starts
    }

    void step() { world_.step(1.0 / 60.0); }
    std::size_t tweens() const { return world_.find_service<vb::Tweens>()->active_count(); }

private:
    static constexpr int kNodes = 1000;
    vb::World world_;
    float value_ = 0.0f;
};

// The second case, without tweens, shows what the nodes and the frame loop cost by themselves.
void BM_FrameStep(benchmark::State& state) {
    // Building the world happens before the timing loop, so its cost stays out of the result.
    FrameWorld frame(static_cast<int>(state.range(0)));
    for (auto _ : state) frame.step();
    state.counters["tweens"] = static_cast<double>(frame.tweens());
}
BENCHMARK(BM_FrameStep)->Arg(500)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
