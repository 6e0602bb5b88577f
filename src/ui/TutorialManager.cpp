#include "ui/TutorialManager.h"

#include <string>

#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/store/pref_store.h"

TutorialManager* TutorialManager::Instance = nullptr;

void TutorialManager::on_enabled() {
    // Registered on enable, not creation: the workshop's start sends step 0 right after.
    Instance = this;
    vb::PrefStore& store = GlobalValues::Store();
    if (!store.has_key(SavedKeys::firstTime)) store.set_int(SavedKeys::firstTime, 0);
    if (!store.has_key(SavedKeys::Tutorial)) store.set_int(SavedKeys::Tutorial, 0);
}

void TutorialManager::on_destroyed() {
    if (Instance == this) Instance = nullptr;
}

void TutorialManager::ActiveNext(int indx) {
    vb::PrefStore& store = GlobalValues::Store();
    if (store.get_int(SavedKeys::firstTime, 0) == 1) return;
    vb::log::diag("world tutorial: last step " + std::to_string(store.get_int(SavedKeys::Tutorial, 0)));
    const int count = static_cast<int>(Aray.size());
    if (indx != 0 && indx - 1 < count) {
        if (vb::Node* previous = Aray[indx - 1].get()) previous->set_active(false);
    }
    if (indx >= 0 && indx < count) {
        if (vb::Node* hint = Aray[indx].get()) hint->set_active(true);
    }
    store.set_int(SavedKeys::Tutorial, indx);
}
