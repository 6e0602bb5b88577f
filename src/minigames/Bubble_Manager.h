#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Node;
class TextLabel;
}  // namespace vb

// The bubble game: bubbles rise from their start spots to a line at the top and wrap back;
// popping one flies a coin into the coin bar. Bubble i is named "i" and starts at spot i.
class Bubble_Manager : public vb::Behaviour {
public:
    std::vector<vb::Ref<vb::Node>> bubbles;
    std::vector<vb::Ref<vb::Node>> bubbleTransform;
    vb::Ref<vb::Node> CoinBar;  // child 0 the coins' target, child 1 the count
    vb::Ref<vb::Node> CoinTargetPos;

private:
    int Score = 0;  // coins since the game scene loaded; not saved

public:
    vb::Ref<vb::TextLabel> CoinTxt;
    vb::Ref<vb::Node> BubbleDestroy;  // the top line, "bubbleDestroy"
    static Bubble_Manager* BM;

    void _startPos();
    void _AssignPos(int indx);
    void _AddCoin();
    int score() const { return Score; }

protected:
    void on_created() override;
    void on_destroyed() override;
};

// What scripts may reach of Bubble_Manager (Bubble_Manager_bindings.cpp).
void bind_Bubble_Manager(vb::Bindings& bindings);
