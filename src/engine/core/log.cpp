/*
 * Writes diagnostics to stdout behind one process-wide switch, and warnings to stderr regardless
 * of it.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace vb::log {
namespace {
bool g_diagnostics = true;
}

void set_diagnostics(bool on) { g_diagnostics = on; }
bool diagnostics() { return g_diagnostics; }

void diag(std::string_view line) {
    if (!g_diagnostics) return;
    // The explicit length is needed because a string_view need not end in a null.
    std::fprintf(stdout, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void warn(std::string_view line) {
    std::fprintf(stderr, "voltbench: %.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace vb::log
