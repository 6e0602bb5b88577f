/*
 * Exposes AdManager to scripts with one callable method, OnInitialized.
 */
#include "core/AdManager.h"

#include "engine/core/bindings.h"

void bind_AdManager(vb::Bindings& bindings) {
    bindings.bind_class<AdManager>("AdManager").call("OnInitialized", &AdManager::OnInitialized);
}
