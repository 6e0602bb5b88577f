#pragma once
#include <string_view>

#include "engine/core/world.h"

namespace vb {

class PrefStore;

// What the player set to make the game easier to see and follow.
struct AccessibilitySettings {
    int interface_scale = 100;  // percent, kMinInterfaceScale..kMaxInterfaceScale
    bool reduced_motion = false;
    bool captions = false;
    bool high_contrast = false;
    bool operator==(const AccessibilitySettings&) const = default;
};

inline constexpr int kMinInterfaceScale = 80;
inline constexpr int kMaxInterfaceScale = 150;

namespace accessibility_keys {
inline constexpr std::string_view InterfaceScale = "InterfaceScale";
inline constexpr std::string_view ReducedMotion = "ReducedMotion";
inline constexpr std::string_view Captions = "Captions";
inline constexpr std::string_view HighContrast = "HighContrast";
}  // namespace accessibility_keys

AccessibilitySettings read_accessibility_settings(const PrefStore& store);
void save_accessibility_settings(PrefStore& store, const AccessibilitySettings& settings);

// The settings every screen reads: canvases their scale, the tweens their motion.
class Accessibility : public Service {
public:
    const AccessibilitySettings& settings() const { return settings_; }
    void set(const AccessibilitySettings& settings) { settings_ = settings; }
    // The interface scale as a factor (0.8 .. 1.5).
    float interface_scale() const;

private:
    AccessibilitySettings settings_{};
};

// Screen pixels per canvas unit for a canvas whose own fit gives `base`, with the interface
// scaled to `wanted` times that, yet never so far that a rectangle which fits the screen at
// `base` would leave it: `limit` is the largest factor at which all of them still fit.
float scaled_canvas_factor(float base, float wanted, float limit);

}  // namespace vb
