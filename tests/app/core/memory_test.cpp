// When the game hands malloc's free pages back, and that they do go back.
#include "app/core/memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace vb::app {
namespace {

struct Frame {
    const char* scene;
    bool renderer_started;
    bool gives_back;
};

struct Case {
    const char* name;
    std::vector<Frame> frames;
};

TEST(FreeMemoryReturn, GivesBackOnceAfterTheSceneChangesAndAfterTheRendererStarts) {
    const std::vector<Case> cases = {
        {"the first frame and the frames after it",
         {{"Loading Scene", false, false}, {"Loading Scene", false, false}, {"Loading Scene", false, false}}},
        {"the scene changes",
         {{"Loading Scene", false, false},
          {"Game Scene", false, true},
          {"Game Scene", false, false},
          {"Game Scene", false, false}}},
        {"the renderer's start-up ends",
         {{"Loading Scene", false, false},
          {"Loading Scene", true, true},
          {"Loading Scene", true, false},
          {"Loading Scene", true, false}}},
        {"both in one frame count once",
         {{"Loading Scene", false, false}, {"Game Scene", true, true}, {"Game Scene", true, false}}},
        {"a renderer that was started on the first frame", {{"Game Scene", true, true}, {"Game Scene", true, false}}},
        {"a start-up done again (a new renderer) and a scene loaded back",
         {{"Game Scene", true, true},
          {"Game Scene", false, false},
          {"Game Scene", true, true},
          {"Loading Scene", true, true},
          {"Game Scene", true, true},
          {"Game Scene", true, false}}},
    };
    for (const Case& c : cases) {
        FreeMemoryReturn keeper;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const Frame& f = c.frames[i];
            EXPECT_EQ(keeper.after_frame(f.scene, f.renderer_started), f.gives_back) << c.name << ", frame " << i + 1;
        }
    }
}

double resident_mib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

#if defined(__SANITIZE_ADDRESS__)
#define VB_OWN_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VB_OWN_MALLOC 0
#endif
#endif
#ifndef VB_OWN_MALLOC
#define VB_OWN_MALLOC 1
#endif

// Many small blocks freed in the middle of the heap, behind one still held at its end, are kept
// by malloc for later: only giving them back returns their pages.
TEST(FreeMemoryReturn, FreedSmallBlocksInTheMiddleOfTheHeapGoBack) {
    if (!VB_OWN_MALLOC) GTEST_SKIP() << "the address sanitizer keeps freed memory on purpose";
    constexpr std::size_t kBlocks = 16384, kSize = 2048;  // 32 MiB, each block far below a page of its own
    // Seen by the compiler as used elsewhere, so that it cannot leave out an allocation.
    auto escape = [](void* p) { asm volatile("" : : "r"(p) : "memory"); };
    std::vector<char*> blocks(kBlocks);
    for (char*& b : blocks) {
        b = static_cast<char*>(std::malloc(kSize));
        std::memset(b, 1, kSize);  // resident
        escape(b);
    }
    char* end = static_cast<char*>(std::malloc(kSize));  // keeps the heap's top where it is
    escape(end);
    for (char* b : blocks) std::free(b);
    const double kept = resident_mib();
    give_back_free_memory();
    const double after = resident_mib();
    std::free(end);
    EXPECT_GT(kept - after, 16.0) << "resident " << kept << " MiB before giving back, " << after << " after";
}

}  // namespace
}  // namespace vb::app
