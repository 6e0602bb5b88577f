/*
 * Reports the build as ready once all three components entries are true.
 */
#include "workshop/CustomPC.h"

bool CustomPC::checkIfPcReady() const {
    for (bool fitted : components)
        if (!fitted) return false;
    return true;
}
