/*
 * Opens the work application at a given index, ignoring indices out of range and empty entries.
 */
#include "computer/AppWorkController.h"

#include "computer/ApplicationWork.h"

void AppWorkController::_OnClickApp(int i) {
    if (i < 0 || i >= static_cast<int>(appsPnl.size())) return;
    if (ApplicationWork* app = appsPnl[static_cast<std::size_t>(i)].get()) app->openPnl();
}
