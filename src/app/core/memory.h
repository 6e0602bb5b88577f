#pragma once
#include <string>

namespace vb::app {

// malloc's settings for the game, set before anything is allocated: few arenas, so that the
// many short-lived threads (the sound synthesis, the picture painter, the driver's) do not each
// keep a heap of their own half used; and big blocks (pictures, sound clips, the driver's
// buffers) mapped on their own, so that freeing one gives its pages straight back.
void tune_allocator();

// Hands malloc's free pages back to the system (what it keeps for later allocations).
void give_back_free_memory();

// The run frees most of what it ever frees at a few moments: the loading scene's leftovers at
// the scene change, and the shader compiler once the renderer's start-up has built every
// program. Told after each frame, it gives the free pages back once after each of them, so that
// what the next scene allocates is not stacked on memory nobody uses.
class FreeMemoryReturn {
public:
    // True when it gave the free pages back this time.
    bool after_frame(const std::string& scene, bool renderer_started);

private:
    std::string scene_;
    bool started_ = false;
};

}  // namespace vb::app
