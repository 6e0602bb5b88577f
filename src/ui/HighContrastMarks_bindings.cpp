/*
 * Gives scripts the CenterPoint field of HighContrastMarks and nothing else of it.
 */
#include "engine/core/bindings.h"
#include "engine/ui/image.h"
#include "ui/HighContrastMarks.h"

void bind_HighContrastMarks(vb::Bindings& bindings) {
    bindings.bind_class<HighContrastMarks>("HighContrastMarks").field("CenterPoint", &HighContrastMarks::CenterPoint);
}
