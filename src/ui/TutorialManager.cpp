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
    // Steps run from 0 to one past the last hint (which only hides it); anything else is no step.
    const int count = static_cast<int>(Aray.size());
    if (indx < 0 || indx > count) return;
    vb::log::diag("world tutorial: last step " + std::to_string(store.get_int(SavedKeys::Tutorial, 0)));
    if (indx != 0) {
        if (vb::Node* previous = Aray[static_cast<std::size_t>(indx - 1)].get()) previous->set_active(false);
    }
    if (indx < count) {
        if (vb::Node* hint = Aray[static_cast<std::size_t>(indx)].get()) hint->set_active(true);
    }
    store.set_int(SavedKeys::Tutorial, indx);
}
