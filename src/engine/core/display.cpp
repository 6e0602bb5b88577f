/*
 * Loads and saves the display options, passes window requests to the current backend and averages
 * the frame time. Display remembers the last settings asked for, which lets it drop repeated
 * requests and replay the current ones to a new backend.
 */
#include "engine/core/display.h"

#include "engine/store/pref_store.h"
#include "engine/store/saved_option.h"

namespace vb {
namespace {

constexpr int kMinWindowWidth = 640;
constexpr int kMinWindowHeight = 360;
constexpr int kMaxWindowSide = 16384;
constexpr int kMaxFrameCap = 1000;
constexpr double kFrameTimeWindow = 0.5;

}  // namespace

DisplaySettings read_display_settings(const PrefStore& store) {
    using namespace display_keys;
    const DisplaySettings d{};
    DisplaySettings s;
    // The range 0 to 2 covers exactly the values of WindowMode, which keeps the cast valid.
    s.mode = static_cast<WindowMode>(read_int_option(store, Fullscreen, int(d.mode), 0, 2));
    s.size.width = read_int_option(store, WindowWidth, d.size.width, kMinWindowWidth, kMaxWindowSide);
    s.size.height = read_int_option(store, WindowHeight, d.size.height, kMinWindowHeight, kMaxWindowSide);
    s.vsync = read_bool_option(store, VSync, d.vsync);
    // The panel offers a few caps, but any steady pace the player wrote in is one the loop can keep.
    s.frame_cap = read_int_option(store, FrameCap, d.frame_cap, 0, kMaxFrameCap);
    s.frame_counter = read_bool_option(store, FrameCounter, d.frame_counter);
    return s;
}

void save_display_settings(PrefStore& store, const DisplaySettings& s) {
    using namespace display_keys;
    const IntWrite writes[] = {
        {Fullscreen, int(s.mode)}, {WindowWidth, s.size.width}, {WindowHeight, s.size.height},
        {VSync, s.vsync ? 1 : 0},  {FrameCap, s.frame_cap},     {FrameCounter, s.frame_counter ? 1 : 0},
    };
    store.set_ints(writes);
}

std::vector<WindowSize> HeadlessDisplay::window_sizes() const {
    return {{1024, 768}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}};
}

void Display::set_backend(DisplayBackend* backend) {
    backend_ = backend;
    // Until the first apply, settings_ holds only defaults nobody asked for, so they are not
    // forced on the window.
    if (asked_) this->backend().apply(settings_);
}

void Display::apply(const DisplaySettings& settings) {
    // The first request goes through even if it equals the defaults, since the window has not been
    // told anything yet.
    if (asked_ && settings == settings_) return;
    settings_ = settings;
    asked_ = true;
    backend().apply(settings_);
}

bool Display::window_resized(WindowSize size) {
    // A minimised window may report a zero side; that must not replace the chosen size.
    if (settings_.mode != WindowMode::Windowed || size.width <= 0 || size.height <= 0) return false;
    if (size == settings_.size) return false;
    settings_.size = size;
    return true;
}

void Display::on_frame_end(World& world) {
    window_seconds_ += world.time().real_delta;
    ++window_frames_;
    // The small allowance absorbs rounding in the summed deltas, so 30 frames of 1/60 s fill the
    // window and give about 16.7 ms.
    if (window_seconds_ + 1e-6 < kFrameTimeWindow) return;
    frame_ms_ = static_cast<float>(1000.0 * window_seconds_ / window_frames_);
    window_seconds_ = 0.0;
    window_frames_ = 0;
}

}  // namespace vb
