/*
 * Finds the main camera afresh on each call, then passes both points to the cameraFollow on its
 * node.
 */
#include "player/player_aim.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "player/cameraFollow.h"

void aim_player(vb::World& world, const vb::Vec3& eye, const vb::Vec3& target) {
    vb::Camera* main = vb::Camera::main(world);
    if (cameraFollow* follow = main ? main->node().get<cameraFollow>() : nullptr) follow->aim_at(eye, target);
}
