/*
 * Counts starts process-wide: the first initialise() raises the count to 1, and only a reset lets
 * another one through.
 */
#include "engine/ads/analytics.h"

#include "engine/core/log.h"

namespace vb {

int Analytics::starts_ = 0;

void Analytics::initialise() {
    if (starts_ > 0) return;
    starts_ = 1;
    log::diag("analytics: started (local only, nothing is recorded or sent)");
}

void Analytics::reset_for_tests() { starts_ = 0; }

}  // namespace vb
