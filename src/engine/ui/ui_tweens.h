#pragma once
#include <string>

#include "engine/tween/tweens.h"

namespace vb {

class Image;
class TextLabel;
class UiRect;

// Tweens of UI elements on their world's tween service, guarded by the element: a tween whose
// element is destroyed is dropped. Chain settings on the returned handle as with any tween.
namespace ui_tweens {

Tween fade(Image& image, float alpha, float time);
Tween fade(TextLabel& label, float alpha, float time);
Tween fill(Image& image, float amount, float time);
Tween anchored_y(UiRect& rect, float y, float time);
// Writes every whole number on the way: with grouping "1,234" plus the suffix, in the current
// culture's separators; without, the bare integer and the suffix.
Tween counter(TextLabel& label, int from, int to, float time, std::string suffix, bool grouping = true);
// Types `text` into the label: a growing leading part of it, rich text on, never cutting a tag
// and never counting one as a character; all of it at the end.
Tween reveal(TextLabel& label, std::string text, float time);

}  // namespace ui_tweens

}  // namespace vb
