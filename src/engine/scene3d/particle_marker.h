#pragma once
#include <array>
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace vb {

// A glowing column of rising particles over its node, shown while the node is active. The
// particle state steps in the per-frame pass on its own fixed seed, so it never draws from the
// world's random numbers and replays identically; the renderer only reads it.
class ParticleMarker : public Behaviour {
public:
    static constexpr std::size_t kMaxParticles = 64;

    struct Particle {
        Vec3 offset{0.0f};  // from the node's world position, world units
        float age = 0.0f;
        float lifetime = 0.0f;
        bool alive = false;
        // 1 at birth fading to 0 at the end of its life.
        float fade() const { return lifetime > 0.0f ? 1.0f - age / lifetime : 0.0f; }
    };

    Vec4 color{1.0f, 0.85f, 0.2f, 1.0f};
    float size = 0.05f;          // particle diameter, world units
    float rate = 20.0f;          // particles born per second
    float lifetime = 1.2f;       // seconds
    float rise_speed = 0.6f;     // world units per second
    float radius = 0.25f;        // particles are born within this distance of the centre
    std::uint32_t seed = 12345;  // restarts the same pattern on every enable

    const std::array<Particle, kMaxParticles>& particles() const { return particles_; }
    std::size_t alive_count() const;
    // Advances the state by dt seconds (the per-frame hook calls it with the frame's delta).
    void advance(float dt);

protected:
    void on_enabled() override;
    void on_frame() override;

private:
    float next_random();
    void spawn();
    std::array<Particle, kMaxParticles> particles_{};
    float spawn_debt_ = 0.0f;
    std::uint32_t state_ = 1;
    bool restart_ = true;  // the seed is read at the first step, after the scene has set it
};

}  // namespace vb
