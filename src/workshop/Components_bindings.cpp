/*
 * Lets scripts run the damage draw and the see-through pass by name, without arguments.
 */
#include "workshop/Components.h"

#include "engine/core/bindings.h"

void bind_Components(vb::Bindings& bindings) {
    bindings.bind_class<Components>("Components")
        .call("RandomGenerateRepairComponent", &Components::RandomGenerateRepairComponent)
        .call("changeMatrial", &Components::changeMatrial);
}
