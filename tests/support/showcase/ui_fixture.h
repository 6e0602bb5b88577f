#pragma once

namespace vb {

class World;

// One of every UI control on a 1280x720 canvas, each node named so a script can address it:
// FixtureCanvas, FixtureButton, FixtureToggle (+ Checkmark), FixtureChoiceList (+ Caption),
// FixtureTextField (+ Text, Placeholder), FixtureSlider (+ Fill, Handle), FixtureScrollView
// (+ Content with Row 0..9), FixtureScrollbar (+ Handle), FixturePointerArea, FixtureJoystick
// (+ Handle), FixtureFillImage (fill 0.5), FixtureRichLabel, FixtureCounterLabel,
// FixtureRevealLabel, FixtureStatus (what the last control did), and on FixtureOverlayCanvas
// (sorting order 10) the hidden cut-out overlay FixtureCutout whose hole FixtureCutoutHole lies
// over the button.
void build_ui_fixture(World& world);

}  // namespace vb
