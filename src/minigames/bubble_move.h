#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Node;
}  // namespace vb

// One bubble: rises toward the top line, wraps to its spot there, and pops into a flying coin
// when tapped. Child 0 is its picture, child 1 its coin.
class bubble_move : public vb::Behaviour {
public:
    vb::Ref<vb::Node> coin_bar;
    vb::Ref<vb::Node> bubble_destroy;

    void _onCLick();
    void on_trigger_2d(const vb::Contact2D& contact) override;

protected:
    void on_enabled() override;
    void on_frame() override;

private:
    void Regenerate();
    bool taken_ = false;
};

// What scripts may reach of bubble_move (bubble_move_bindings.cpp).
void bind_bubble_move(vb::Bindings& bindings);
