/*
 * Lets scripts reach the captions' panel and text label by name, but not cues.
 */
#include "engine/core/bindings.h"
#include "engine/ui/text_label.h"
#include "ui/Captions.h"

void bind_Captions(vb::Bindings& bindings) {
    bindings.bind_class<Captions>("Captions")
        .field("CaptionPnl", &Captions::CaptionPnl)
        .field("CaptionTxt", &Captions::CaptionTxt);
}
