// The fixture scene lives with the game's scenes; the UI tests compile it in directly, since it
// needs nothing but the UI toolkit.
#include "scenes/showcase/ui_fixture.cpp"
