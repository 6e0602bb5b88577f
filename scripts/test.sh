#!/usr/bin/env bash
# Installs what is missing, builds everything (an optimised build of its own, in build/ci-werror,
# in which a warning in our own code fails the build) and runs the whole test suite.
# With --asan it does the same under the address and undefined-behaviour sanitizers (warnings
# fail that build too).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=ci-werror
if [ "${1:-}" = "--asan" ]; then preset=asan; fi
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
# Screenshot tests need a GL context: use a virtual X display when there is no real one.
runner=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  runner=(xvfb-run -a -s "-screen 0 1280x720x24")
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
"${runner[@]}" ctest --preset "$preset" -j "$(nproc)"
