/*
 * Scales the velocity by frame time, so drift does not depend on frame rate.
 */
#include "player/Movement.h"

#include "engine/core/node.h"
#include "engine/core/world.h"

void Movement::on_frame() { node().set_position(node().position() + movementVector * world().time().delta()); }
