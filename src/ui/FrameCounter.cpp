/*
 * Matches the readout's visibility to the display setting each frame and rewrites its text only
 * when the frame time changes.
 */
#include "ui/FrameCounter.h"

#include <cmath>
#include <cstdio>

#include "engine/core/display.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/text_catalogue.h"
#include "engine/ui/text_label.h"

void FrameCounter::on_after_frame() {
    const vb::Display* display = world().find_service<vb::Display>();
    const bool on = display && display->settings().frame_counter;
    vb::Node* pnl = CounterPnl.get();
    if (pnl && pnl->active_self() != on) pnl->set_active(on);
    vb::TextLabel* label = CounterTxt.get();
    if (!on || !label) return;
    const float ms = display->frame_ms();
    if (ms == shown_ms_) return;
    shown_ms_ = ms;
    char milliseconds[16] = "--";
    char rate[16] = "--";
    // Zero or less keeps the dashes and avoids a division by zero; 16.7 ms gives 1000 / 16.7 =
    // 59.9, shown as 60.
    if (ms > 0.0f) {
        std::snprintf(milliseconds, sizeof milliseconds, "%.1f", double(ms));
        std::snprintf(rate, sizeof rate, "%d", int(std::lround(1000.0 / double(ms))));
    }
    label->set_text(vb::tr_format(world(), "display.frame_time", {milliseconds, rate}));
}
