#pragma once

namespace vb::app {
struct Session;
}

namespace vb::platform {

// The desktop front-end: a window with the game in it until the player closes it, or with
// --screenshot FILE, N frames rendered and the last written as a PNG. Returns
// vb::app::kNoDisplay when there is no display to open a window on.
int run_window(vb::app::Session& session);

}  // namespace vb::platform
