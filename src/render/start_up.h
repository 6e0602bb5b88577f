#pragma once

namespace vb::render {

class GlowPass;
class ScenePass;
class SceneReuse;

// The 3D scene's start-up, in steps that a loading screen's frames can spare time for: each of
// its shaders built, then the scene's settings looked up and a first particle drawn, then each
// step of the glow drawn once, and the copies that keep a still scene, so that the driver has
// made their code before a frame needs it.
class SceneStartUp {
public:
    // One more step; true once the scene can be drawn. False from both when its shaders do not
    // build on this driver (said once on stderr): the UI still draws.
    bool step(ScenePass& scene, GlowPass& glow, SceneReuse& reuse);
    // What is left of the building at once, for a frame that draws a scene (the glow then warms
    // itself by being drawn).
    bool finish(ScenePass& scene, GlowPass& glow);
    bool ready() const { return ready_; }
    int steps_left() const;
    // A frame drew the glow, or kept and copied back a still scene, for real: nothing of it is
    // left to warm.
    void glow_drawn();
    void reuse_drawn() { reuse_warmed_ = true; }

private:
    bool build_step(ScenePass& scene, GlowPass& glow);

    int built_ = 0;  // steps of the building done
    int glow_warmed_ = 0;
    bool reuse_warmed_ = false;
    bool ready_ = false;
};

}  // namespace vb::render
