#pragma once
#include <vector>

#include "engine/core/display.h"

namespace vb::platform {

class GlWindow;

// Carries the game's display requests out on the SDL window. A hidden window (a screenshot run)
// keeps its size and stays windowed, so what it draws does not depend on the machine's screen.
class SdlDisplay final : public DisplayBackend {
public:
    // `opened_with`: what the window was created as, so the first request changes nothing.
    SdlDisplay(GlWindow& window, bool shown, const DisplaySettings& opened_with)
        : window_(window), shown_(shown), applied_(opened_with) {}

    void apply(const DisplaySettings& settings) override;
    std::vector<WindowSize> window_sizes() const override;

    // The shortest a frame may take under the cap, in seconds; 0 without one.
    double min_frame_seconds() const;

private:
    void apply_mode(const DisplaySettings& settings);
    void apply_vsync(bool on);

    GlWindow& window_;
    bool shown_;
    DisplaySettings applied_;
};

// The distinct sizes of the display's modes that a window can take, smallest first.
std::vector<WindowSize> distinct_sizes(std::vector<WindowSize> modes, WindowSize at_least);

}  // namespace vb::platform
