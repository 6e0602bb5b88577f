/*
 * Gives the marks and the aim point their bold or usual pictures each frame, following the
 * high-contrast setting.
 */
#include "ui/HighContrastMarks.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/accessibility.h"
#include "engine/ui/image.h"

void HighContrastMarks::on_after_frame() {
    const vb::Accessibility* options = world().find_service<vb::Accessibility>();
    const bool bold = options && options->settings().high_contrast;
    swap_marks(bold);
    shape_aim(bold);
}

// Runs after the game's own updates, so a tick it has just set is shown bold in the same frame.
void HighContrastMarks::swap_marks(bool bold) {
    for (vb::Ref<vb::Image>& ref : marks) {
        vb::Image* image = ref.get();
        if (!image) continue;
        for (const Swap& s : swaps) {
            const vb::Picture* from = bold ? s.usual : s.bold;
            // Only a picture from the other half of a pair is replaced, so unlisted pictures stay.
            if (image->picture() == from) image->set_picture(bold ? s.bold : s.usual);
        }
    }
}

void HighContrastMarks::shape_aim(bool bold) {
    vb::Image* dot = CenterPoint.get();
    if (!dot) return;
    const vb::Picture* want = aim_usual;
    if (bold) {
        const float growth = dot->node().local_scale().x;
        // The target threshold is tested first, so a scale that reaches both thresholds gets
        // aim_target.
        want = growth >= kTargetGrowth ? aim_target : growth >= kFarGrowth ? aim_far : aim_free;
    }
    // A null choice leaves the current picture in place.
    if (want && dot->picture() != want) dot->set_picture(want);
}
