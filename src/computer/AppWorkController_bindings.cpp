/*
 * Registers AppWorkController with the script bindings and exposes _OnClickApp as its one callable
 * method.
 */
#include "computer/AppWorkController.h"

#include "computer/ApplicationWork.h"
#include "engine/core/bindings.h"

void bind_AppWorkController(vb::Bindings& bindings) {
    bindings.bind_class<AppWorkController>("AppWorkController").call("_OnClickApp", &AppWorkController::_OnClickApp);
}
