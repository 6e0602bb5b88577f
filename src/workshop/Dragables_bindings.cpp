#include "workshop/Dragables.h"

#include "engine/core/bindings.h"

// The bench holds many draggables (the cover, a replacement per category); scripts reach them
// through GameManager's fields (GameManager.CurrentPC/#0, GameManager.SpwanComponet/CPU).
void bind_Dragables(vb::Bindings& bindings) {
    bindings.bind_class<Dragables>("Dragables").call("MakeAllMovementDead", &Dragables::MakeAllMovementDead);
}
