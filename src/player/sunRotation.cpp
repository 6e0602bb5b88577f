/*
 * Starts two looping tweens on the first frame, a 0.2 unit rise and a full turn, each going back
 * and forth.
 */
#include "player/sunRotation.h"

#include "engine/core/node.h"
#include "engine/tween/tweens.h"

void sunRotation::on_first_frame() {
    vb::Node& self = node();
    vb::tweens::move_to(
        self, {{"y", self.position().y + 0.2f}, {"time", 1.0f}, {"easetype", "spring"}, {"looptype", "pingPong"}});
    vb::tweens::rotate_add(self, {{"y", 360.0f}, {"time", 2.5f}, {"easetype", "linear"}, {"looptype", "pingPong"}});
}
