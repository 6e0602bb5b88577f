/*
 * Gives scripts gameOver and the node, body and image references of flappy_movement. The score,
 * the paused flag and tuning values such as force are not bound here.
 */
#include "minigames/flappy_movement.h"

#include "engine/core/bindings.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/image.h"

void bind_flappy_movement(vb::Bindings& bindings) {
    bindings.bind_class<flappy_movement>("flappy_movement")
        .call("gameOver", &flappy_movement::gameOver)
        .field("rb", &flappy_movement::rb)
        .field("topHurdles", &flappy_movement::topHurdles)
        .field("BottomHurdles", &flappy_movement::BottomHurdles)
        .field("TapToPlay", &flappy_movement::TapToPlay)
        .field("scoreText", &flappy_movement::scoreText)
        .field("bird", &flappy_movement::bird);
}
