/*
 * Pops a brick when the ball first touches it: other contact phases and nodes not tagged BRICK are
 * ignored.
 */
#include "minigames/ballMovement.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "ui/SoundManager.h"

void ballMovement::on_contact_2d(const vb::Contact2D& contact) {
    if (contact.phase != vb::ContactPhase::Enter || !contact.other) return;
    if (contact.other->tag() != "BRICK") return;
    if (SoundManager::instance) SoundManager::instance->BallPop();
    world().destroy(*contact.other);
}
