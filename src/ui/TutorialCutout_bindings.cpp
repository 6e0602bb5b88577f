/*
 * Lets scripts reach the three node references that steer TutorialCutout; padding and HasTarget
 * are not bound.
 */
#include "ui/TutorialCutout.h"

#include "engine/core/bindings.h"

void bind_TutorialCutout(vb::Bindings& bindings) {
    bindings.bind_class<TutorialCutout>("TutorialCutout")
        .field("Target", &TutorialCutout::Target)
        .field("Hint", &TutorialCutout::Hint)
        .field("Background", &TutorialCutout::Background);
}
