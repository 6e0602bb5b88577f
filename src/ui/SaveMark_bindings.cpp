/*
 * Lets scripts hide the mark and reach its panel and text, but not show it.
 */
#include "engine/core/bindings.h"
#include "engine/ui/text_label.h"
#include "ui/SaveMark.h"

void bind_SaveMark(vb::Bindings& bindings) {
    bindings.bind_class<SaveMark>("SaveMark")
        .call("HideMark", &SaveMark::HideMark)
        .field("MarkPnl", &SaveMark::MarkPnl)
        .field("MarkTxt", &SaveMark::MarkTxt);
}
