#pragma once

class SoundManager;

namespace vb {
class Node;
class World;
}  // namespace vb

namespace vb::game {

// Above the screens of both scenes, under the settings object that outlives them: the captions
// of the sounds that mean something and the frame-time readout.
void build_overlay(World& world, Node& root, SoundManager& sound);

}  // namespace vb::game
