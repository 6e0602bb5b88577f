/*
 * Places the bubbles and counts the coins. Creation publishes the manager as BM, finds the coin
 * bar's parts, then puts the bubbles on their spots through _AssignPos, which also works for a
 * single index.
 */
#include "minigames/Bubble_Manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/text_label.h"
#include "ui/SoundManager.h"

Bubble_Manager* Bubble_Manager::BM = nullptr;

void Bubble_Manager::on_created() {
    BM = this;
    vb::Node* bar = CoinBar.get();
    CoinTargetPos = bar ? bar->child(0) : nullptr;
    vb::Node* count = bar ? bar->child(1) : nullptr;
    CoinTxt = count ? count->get<vb::TextLabel>() : nullptr;
    _startPos();
}

void Bubble_Manager::on_destroyed() {
    // Another manager may have taken BM over by now, and its pointer must stay.
    if (BM == this) BM = nullptr;
}

void Bubble_Manager::_startPos() {
    for (std::size_t i = 0; i < bubbleTransform.size(); ++i) _AssignPos(int(i));
}

void Bubble_Manager::_AssignPos(int indx) {
    // The lists can differ in length: with 5 bubbles and 6 spots, _startPos gets a warning for
    // index 5.
    if (indx < 0 || std::size_t(indx) >= bubbles.size() || std::size_t(indx) >= bubbleTransform.size()) {
        vb::log::warn("bubbles: no bubble or start spot number " + std::to_string(indx));
        return;
    }
    vb::Node* bubble = bubbles[std::size_t(indx)].get();
    vb::Node* spot = bubbleTransform[std::size_t(indx)].get();
    if (bubble && spot) bubble->set_local_position(spot->local_position());
}

void Bubble_Manager::_AddCoin() {
    // The score rises even without a sound manager or a label.
    ++Score;
    if (SoundManager::instance) SoundManager::instance->CoinCollectSound();
    if (vb::TextLabel* txt = CoinTxt.get()) txt->set_text(std::to_string(Score));
}
