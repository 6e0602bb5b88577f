#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "scenes/script_helpers.h"

namespace vb::app {

// What the front-ends and the game hook into a script run: how `aim` leaves the player, how
// `screenshot` writes the screen, how a frame is stepped and drawn, how often each sound cue was
// heard, and the game's own values (expect-global) and helper commands (fit-parts). The game's
// operations and fields are not here: each class binds its own (engine/core/bindings.h).
// One per world: reach it with Registry::of(world).
class Registry : public Service {
public:
    using SoundCount = std::function<int(World&)>;
    // Puts the player so that the camera stands at `eye` looking at `target`; the runner has
    // already moved the camera's own node there.
    using AimHook = std::function<void(World&, const Vec3& eye, const Vec3& target)>;
    // Turns the player's view onto `target` as a look input would, from where the player
    // stands; false when nothing in the scene looks.
    using LookHook = std::function<bool(World&, const Vec3& target)>;
    // Writes the last rendered frame to `file`; returns an empty text or what went wrong.
    using ScreenshotHook = std::function<std::string(World&, const std::string& file)>;
    // Runs one frame of a script: a window front-end steps the world, draws and paces it there
    // (autoplay in a window). Without one a script frame is world.step(dt).
    using FrameHook = std::function<void(World&, double dt)>;

    static Registry& of(World& world) { return world.service<Registry>(); }

    // A cue is named after the SoundManager operation that plays it; `fn` says how often its
    // source has been started so far.
    void add_sound_cue(const std::string& cue, SoundCount fn) { cues_[cue] = std::move(fn); }
    // The common case: the cue plays the audio source on the node named `source` ("_Stamp"), and
    // the headless world's null backend counts its starts.
    void add_sound_cue_source(const std::string& cue, std::string source) {
        add_sound_cue(cue, [source = std::move(source)](World& w) {
            Audio* audio = w.find_service<Audio>();
            return audio ? audio->null_backend().starts_of_source_named(source) : 0;
        });
    }
    // A value expect-global and print-global read, and a command the language gains.
    void add_global(const std::string& name, game::ScriptGlobal global) { globals_[name] = std::move(global); }
    void add_helper(const std::string& name, game::ScriptHelper helper) { helpers_[name] = std::move(helper); }
    void set_aim_hook(AimHook fn) { aim_hook_ = std::move(fn); }
    void set_look_hook(LookHook fn) { look_hook_ = std::move(fn); }
    void set_screenshot_hook(ScreenshotHook fn) { screenshot_hook_ = std::move(fn); }
    void set_frame_hook(FrameHook fn) { frame_hook_ = std::move(fn); }

    const SoundCount* sound_cue(std::string_view cue) const {
        auto it = cues_.find(cue);
        return it == cues_.end() ? nullptr : &it->second;
    }
    const game::ScriptGlobal* global(std::string_view name) const {
        auto it = globals_.find(name);
        return it == globals_.end() ? nullptr : &it->second;
    }
    const game::ScriptHelper* helper(std::string_view name) const {
        auto it = helpers_.find(name);
        return it == helpers_.end() ? nullptr : &it->second;
    }
    const AimHook& aim_hook() const { return aim_hook_; }
    const LookHook& look_hook() const { return look_hook_; }
    const ScreenshotHook& screenshot_hook() const { return screenshot_hook_; }
    const FrameHook& frame_hook() const { return frame_hook_; }

    // Sorted, for the runner's messages that say what there is.
    std::vector<std::string> sound_cue_names() const;
    std::vector<std::string> global_names() const;
    std::vector<std::string> helper_names() const;

private:
    std::map<std::string, SoundCount, std::less<>> cues_;
    std::map<std::string, game::ScriptGlobal, std::less<>> globals_;
    std::map<std::string, game::ScriptHelper, std::less<>> helpers_;
    AimHook aim_hook_;
    LookHook look_hook_;
    ScreenshotHook screenshot_hook_;
    FrameHook frame_hook_;
};

}  // namespace vb::app
