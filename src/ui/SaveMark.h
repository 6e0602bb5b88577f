#pragma once
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Node;
class PrefStore;
class TextLabel;
class UiRect;
}  // namespace vb

// The short mark that tells the player their progress is on disk: "Saved" for a moment after the
// save store took a payment or a purchase, or, when the store could not write, a longer line
// that says so and what to do. It only tells; presses go through it.
class SaveMark : public vb::Behaviour {
public:
    vb::Ref<vb::Node> MarkPnl;
    vb::Ref<vb::TextLabel> MarkTxt;

    static SaveMark* instance;

    // After a write of the player's progress: the mark for what the store says of it.
    static void AfterProgressWrite(const vb::PrefStore& store);
    void HideMark();

    // Text ids.
    static constexpr const char* kSaved = "save.saved";
    static constexpr const char* kNotSaved = "save.not_saved";
    static constexpr float kShownFor = 1.6f;         // real seconds; a pause holds it
    static constexpr float kFailureShownFor = 8.0f;  // long enough to read

protected:
    void on_enabled() override;
    void on_destroyed() override;

private:
    void show(bool written);
    std::uint32_t shown_ = 0;
};

// What scripts may reach of SaveMark (SaveMark_bindings.cpp).
void bind_SaveMark(vb::Bindings& bindings);
