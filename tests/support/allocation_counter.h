#pragma once
#include <functional>

namespace vb::test {

// Counts heap allocations of a test program through a replaced global operator new. Link
// tests/support/allocation_counter.cpp into the program (tests/CMakeLists.txt does). Under the
// address sanitizer, which owns operator new, nothing is replaced and nothing is counted.
bool allocations_counted();

// How many allocations `fn` made.
long allocations_during(const std::function<void()>& fn);

}  // namespace vb::test
