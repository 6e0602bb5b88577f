#include "engine/scene3d/particle_marker.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/world.h"

namespace vb {

std::size_t ParticleMarker::alive_count() const {
    std::size_t n = 0;
    for (const Particle& p : particles_) n += p.alive ? 1 : 0;
    return n;
}

void ParticleMarker::on_enabled() {
    // Every showing starts from an empty column with the same pattern.
    particles_ = {};
    restart_ = true;
}

void ParticleMarker::on_frame() { advance(world().time().frame_delta); }

float ParticleMarker::next_random() {
    // xorshift32: cheap, and ours alone, so the game's random numbers stay untouched.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleMarker::spawn() {
    for (Particle& p : particles_) {
        if (p.alive) continue;
        const float angle = next_random() * glm::two_pi<float>();
        const float distance = std::sqrt(next_random()) * radius;
        p.offset = Vec3(std::cos(angle) * distance, 0.0f, std::sin(angle) * distance);
        p.age = 0.0f;
        p.lifetime = lifetime * (0.75f + 0.5f * next_random());
        p.alive = true;
        return;
    }
    // Every slot busy: the newest particle is dropped rather than growing the pool.
}

void ParticleMarker::advance(float dt) {
    if (restart_) {
        particles_ = {};
        spawn_debt_ = 0.0f;
        state_ = seed ? seed : 1u;
        restart_ = false;
    }
    if (!(dt > 0.0f)) return;  // also a NaN step
    for (Particle& p : particles_) {
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= p.lifetime) {
            p.alive = false;
            continue;
        }
        p.offset.y += rise_speed * dt;
    }
    // A long step (a stall, a fast time scale) owes more births than the pool holds: it fills
    // the pool and the rest is forgiven, so the work of one step stays bounded.
    spawn_debt_ += rate * dt;
    if (!(spawn_debt_ <= static_cast<float>(kMaxParticles))) spawn_debt_ = static_cast<float>(kMaxParticles);
    const int due = static_cast<int>(spawn_debt_);
    spawn_debt_ -= static_cast<float>(due);
    for (int i = 0; i < due; ++i) spawn();
}

}  // namespace vb
