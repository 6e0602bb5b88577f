/*
 * Exposes the coin burst and its target node to scripts by name.
 */
#include "engine/core/bindings.h"
#include "ui/CoinAnim.h"

void bind_CoinAnim(vb::Bindings& bindings) {
    bindings.bind_class<CoinAnim>("CoinAnim")
        .call("CoinAnimations", &CoinAnim::CoinAnimations)
        .field("animTargetPoint", &CoinAnim::animTargetPoint);
}
