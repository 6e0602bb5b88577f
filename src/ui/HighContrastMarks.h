#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Image;
struct Picture;
}  // namespace vb

// With high contrast on, the marks the player aims and checks by tell their state by shape and a
// thick dark outline, not by colour alone: the aim dot becomes an outlined dot, an open ring when
// the target is out of reach, a ring round a dot on a target; each tick of the checklist gets
// its bold picture. Off, everything shows its usual picture again.
class HighContrastMarks : public vb::Behaviour {
public:
    struct Swap {
        const vb::Picture* usual = nullptr;
        const vb::Picture* bold = nullptr;
    };
    std::vector<Swap> swaps;
    std::vector<vb::Ref<vb::Image>> marks;  // images that may show a picture of `swaps`

    vb::Ref<vb::Image> CenterPoint;
    const vb::Picture* aim_usual = nullptr;
    const vb::Picture* aim_free = nullptr;    // pointing at nothing to use
    const vb::Picture* aim_far = nullptr;     // on something out of reach
    const vb::Picture* aim_target = nullptr;  // on something to use

    // The dot's growth the workshop gives it for each state, the one sign of it on the dot
    // besides its colour.
    static constexpr float kFarGrowth = 1.15f;
    static constexpr float kTargetGrowth = 1.55f;

protected:
    void on_after_frame() override;

private:
    void swap_marks(bool bold);
    void shape_aim(bool bold);
};

// What scripts may reach of HighContrastMarks (HighContrastMarks_bindings.cpp).
void bind_HighContrastMarks(vb::Bindings& bindings);
