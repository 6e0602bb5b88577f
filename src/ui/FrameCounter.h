#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Node;
class TextLabel;
}  // namespace vb

// The small frame-time readout in the corner, shown while the display settings ask for it:
// milliseconds a frame and frames a second, over the last half second.
class FrameCounter : public vb::Behaviour {
public:
    vb::Ref<vb::Node> CounterPnl;
    vb::Ref<vb::TextLabel> CounterTxt;

protected:
    void on_after_frame() override;

private:
    float shown_ms_ = -1.0f;
};

// What scripts may reach of FrameCounter (FrameCounter_bindings.cpp).
void bind_FrameCounter(vb::Bindings& bindings);
