/*
 * Lets scripts call ActiveNext by name with the step wanted.
 */
#include "ui/TutorialManager.h"

#include "engine/core/bindings.h"

void bind_TutorialManager(vb::Bindings& bindings) {
    bindings.bind_class<TutorialManager>("TutorialManager").call("ActiveNext", &TutorialManager::ActiveNext);
}
