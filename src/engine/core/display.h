#pragma once
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace vb {

class PrefStore;

// Saved as the number in brackets: the store keeps what the player picked, not how SDL says it.
enum class WindowMode { Windowed = 0, Fullscreen = 1, Borderless = 2 };

struct WindowSize {
    int width = 1280;
    int height = 720;
    bool operator==(const WindowSize&) const = default;
};

// How the player wants the game shown. A frame cap of 0 leaves the pace to vsync (or none).
struct DisplaySettings {
    WindowMode mode = WindowMode::Windowed;
    WindowSize size{};
    bool vsync = true;
    int frame_cap = 0;
    bool frame_counter = false;
    bool operator==(const DisplaySettings&) const = default;
};

// The frame caps offered, "off" first.
inline constexpr int kFrameCaps[] = {0, 30, 60, 120, 144};

namespace display_keys {
inline constexpr std::string_view Fullscreen = "Fullscreen";  // 0 windowed, 1 fullscreen, 2 borderless
inline constexpr std::string_view WindowWidth = "WindowWidth";
inline constexpr std::string_view WindowHeight = "WindowHeight";
inline constexpr std::string_view VSync = "VSync";
inline constexpr std::string_view FrameCap = "FrameCap";
inline constexpr std::string_view FrameCounter = "FrameCounter";
}  // namespace display_keys

// What the saved keys say; a value out of range takes its default, with one line naming the key.
DisplaySettings read_display_settings(const PrefStore& store);
void save_display_settings(PrefStore& store, const DisplaySettings& settings);

// The window itself, as the front-end that owns it carries out a request.
class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual void apply(const DisplaySettings& settings) = 0;
    // The window sizes the display offers, smallest first.
    virtual std::vector<WindowSize> window_sizes() const = 0;
};

// A window nobody sees (headless runs, tests): it keeps every request in order and offers the
// usual desktop sizes.
class HeadlessDisplay final : public DisplayBackend {
public:
    void apply(const DisplaySettings& settings) override { requests_.push_back(settings); }
    std::vector<WindowSize> window_sizes() const override;
    const std::vector<DisplaySettings>& requests() const { return requests_; }

private:
    std::vector<DisplaySettings> requests_;
};

// The game's one way to the window: the settings ask here, the front-end listens. Without a
// front-end the requests go to a headless stand-in, so the same logic runs in a test.
class Display : public Service {
public:
    Display() = default;
    // Null returns to the stand-in. The backend is given the current settings at once.
    void set_backend(DisplayBackend* backend);
    const HeadlessDisplay& stand_in() const { return stand_in_; }

    const DisplaySettings& settings() const { return settings_; }
    // Asks the window for `settings`; nothing is asked when they are what it has.
    void apply(const DisplaySettings& settings);
    // The player dragged the window's edge: in a window that is the size they want from now on
    // (nothing is asked of the window, which has it already). True when it was taken, so that
    // the caller saves it; a full screen's size is the display's, not the player's choice.
    bool window_resized(WindowSize size);
    std::vector<WindowSize> window_sizes() const { return backend().window_sizes(); }

    // Milliseconds a frame took, averaged over the last half second of real time.
    float frame_ms() const { return frame_ms_; }
    void on_frame_end(World& world) override;

private:
    DisplayBackend& backend() { return backend_ ? *backend_ : static_cast<DisplayBackend&>(stand_in_); }
    const DisplayBackend& backend() const {
        return backend_ ? *backend_ : static_cast<const DisplayBackend&>(stand_in_);
    }

    HeadlessDisplay stand_in_;
    DisplayBackend* backend_ = nullptr;
    DisplaySettings settings_{};
    bool asked_ = false;
    float frame_ms_ = 0.0f;
    double window_seconds_ = 0.0;
    int window_frames_ = 0;
};

}  // namespace vb
