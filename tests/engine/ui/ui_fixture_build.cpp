// The fixture scene lives in the test support beside the renderer's showcase; the UI tests compile
// it in directly, since it needs nothing but the UI toolkit.
#include "support/showcase/ui_fixture.cpp"
