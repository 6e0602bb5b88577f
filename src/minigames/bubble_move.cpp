/*
 * Raises a bubble to the height of a line node frame by frame and, on a tap, swaps its picture for
 * a coin that flies to the coin bar. Touching the line's trigger and the coin's landing both end
 * in Regenerate, which has Bubble_Manager place the bubble by the number in its node's name. The
 * two scene references are copied from the manager once, and without the line the bubble does not
 * rise.
 */
#include "minigames/bubble_move.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "minigames/Bubble_Manager.h"
#include "ui/SoundManager.h"

namespace {

constexpr float kRiseSpeed = 150.0f;  // canvas units per second
constexpr float kCoinFlightTime = 1.0f;

}  // namespace

void bubble_move::on_enabled() {
    // With no manager yet, taken_ stays false, so the next enable tries again.
    if (taken_ || !Bubble_Manager::BM) return;
    taken_ = true;
    coin_bar = Bubble_Manager::BM->CoinTargetPos;
    bubble_destroy = Bubble_Manager::BM->BubbleDestroy;
}

void bubble_move::on_frame() {
    vb::Node* line = bubble_destroy.get();
    if (!line) return;
    const vb::Vec3 at = node().position();
    const vb::Vec3 target{at.x, line->position().y, at.z};
    const float step = kRiseSpeed * world().time().delta();
    const vb::Vec3 to_go = target - at;
    const float distance = glm::length(to_go);
    // Lands exactly on the target when the step would overshoot, which also keeps a distance of 0
    // out of the division.
    node().set_position(distance <= step ? target : at + to_go * (step / distance));
}

void bubble_move::on_trigger_2d(const vb::Contact2D& contact) {
    if (contact.phase != vb::ContactPhase::Enter || !contact.other) return;
    if (contact.other->name() != "bubbleDestroy") return;
    node().set_active(false);
    Regenerate();
}

void bubble_move::Regenerate() {
    const std::string& name = node().name();
    int index = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole name must be a number: "12" gives 12, while "12a" stops before the end and is
    // refused.
    if (error != std::errc() || end != name.data() + name.size() || !Bubble_Manager::BM) {
        vb::log::warn("bubbles: a bubble is named \"" + name +
                      "\", not its number, so it cannot find its spot; it stays hidden");
        return;
    }
    Bubble_Manager::BM->_AssignPos(index);
    node().set_active(true);
}

void bubble_move::_onCLick() {
    if (SoundManager::instance) SoundManager::instance->BubblePop();
    vb::Node* picture = node().child(0);
    vb::Node* coin = node().child(1);
    if (picture) picture->set_active(false);
    if (!coin) return;
    coin->set_active(true);
    vb::Node* target = coin_bar.get();
    const vb::Vec3 end = target ? target->position() : coin->position();
    // The bubble may be gone before the coin lands, so the callback holds a Ref and checks it
    // instead of keeping a bare this.
    vb::Ref<bubble_move> self(this);
    world().service<vb::Tweens>().move(*coin, end, kCoinFlightTime).on_complete([self] {
        bubble_move* bubble = self.get();
        if (!bubble) return;
        bubble->Regenerate();
        if (Bubble_Manager::BM) Bubble_Manager::BM->_AddCoin();
        vb::Node& n = bubble->node();
        if (vb::Node* picture = n.child(0)) picture->set_active(true);
        if (vb::Node* coin = n.child(1)) {
            coin->set_active(false);
            coin->set_local_position({0.0f, 0.0f, 0.0f});
        }
    });
}
