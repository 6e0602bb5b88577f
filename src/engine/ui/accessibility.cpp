/*
 * Loads and saves the player's accessibility settings and turns the interface percentage into
 * scale factors. Reading and writing share one set of keys, so a new setting needs a line in both
 * functions. The canvas arithmetic holds no state.
 */
#include "engine/ui/accessibility.h"

#include <algorithm>

#include "engine/store/pref_store.h"
#include "engine/store/saved_option.h"

namespace vb {

AccessibilitySettings read_accessibility_settings(const PrefStore& store) {
    using namespace accessibility_keys;
    // Supplies each fallback from the struct's own initialisers, such as 100 for the scale.
    const AccessibilitySettings d{};
    AccessibilitySettings s;
    s.interface_scale =
        read_int_option(store, InterfaceScale, d.interface_scale, kMinInterfaceScale, kMaxInterfaceScale);
    s.reduced_motion = read_bool_option(store, ReducedMotion, d.reduced_motion);
    s.captions = read_bool_option(store, Captions, d.captions);
    s.high_contrast = read_bool_option(store, HighContrast, d.high_contrast);
    return s;
}

void save_accessibility_settings(PrefStore& store, const AccessibilitySettings& s) {
    using namespace accessibility_keys;
    // The scale goes out unclamped.
    const IntWrite writes[] = {
        {InterfaceScale, s.interface_scale},
        {ReducedMotion, s.reduced_motion ? 1 : 0},
        {Captions, s.captions ? 1 : 0},
        {HighContrast, s.high_contrast ? 1 : 0},
    };
    store.set_ints(writes);
}

float Accessibility::interface_scale() const {
    // Clamped here because set() accepts any number: 200 gives 1.5.
    return float(std::clamp(settings_.interface_scale, kMinInterfaceScale, kMaxInterfaceScale)) / 100.0f;
}

float scaled_canvas_factor(float base, float wanted, float limit) {
    const float asked = base * wanted;
    // Smaller always fits; larger only as far as the screen has room, and never below the fit.
    if (wanted <= 1.0f) return asked;
    // With base 2, wanted 1.5 and limit 2.5, asked is 3 and the result 2.5; a limit of 1.8 gives
    // 2.
    return std::max(base, std::min(asked, limit));
}

}  // namespace vb
