/*
 * Lets scripts reach the frame readout's panel and text label by their field names.
 */
#include "engine/core/bindings.h"
#include "engine/ui/text_label.h"
#include "ui/FrameCounter.h"

void bind_FrameCounter(vb::Bindings& bindings) {
    bindings.bind_class<FrameCounter>("FrameCounter")
        .field("CounterPnl", &FrameCounter::CounterPnl)
        .field("CounterTxt", &FrameCounter::CounterTxt);
}
