#include "app/core/memory.h"

#include <malloc.h>

namespace vb::app {
namespace {

// Blocks from this size up get pages of their own. A fixed value also stops malloc raising it
// (and its trim threshold) after the first big block freed, which would keep later ones.
constexpr int kOwnPagesFrom = 128 * 1024;
constexpr int kArenas = 2;

}  // namespace

void tune_allocator() {
    mallopt(M_ARENA_MAX, kArenas);
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
}

void give_back_free_memory() { malloc_trim(0); }

bool FreeMemoryReturn::after_frame(const std::string& scene, bool renderer_started) {
    const bool changed = scene != scene_ && !scene_.empty();
    const bool started = renderer_started && !started_;
    if (scene != scene_) scene_ = scene;
    started_ = renderer_started;
    if (!changed && !started) return false;
    give_back_free_memory();
    return true;
}

}  // namespace vb::app
