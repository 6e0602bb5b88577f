/*
 * Installs the window front-end if VB_HAS_RENDER is defined, then returns what run gives as exit
 * code.
 */
#include "app/core/app.h"
#include "app/core/session.h"

#ifdef VB_HAS_RENDER
#include "app/platform/window_runner.h"
#endif

int main(int argc, char** argv) {
#ifdef VB_HAS_RENDER
    vb::app::set_window_runner(&vb::platform::run_window, &vb::platform::open_game_window,
                               &vb::platform::prepare_game_window);
#endif
    return vb::app::run(argc, argv);
}
