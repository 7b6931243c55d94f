#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs every
# test headless under them: a memory error, undefined behaviour or a leak at a program's exit fails the test
# that met it. The leaks of system libraries that are not ours are listed, each with its reason, in
# tests/sanitizers/lsan.supp. scripts/test.sh runs this last; by hand, install the packages first with
# scripts/install-deps.sh.
#
# Every test of the normal build runs here, the movie player's, the random walks and the walk through the
# installed program included. The libFuzzer targets are not part of this build: they need clang and run,
# sanitized as well, from tests/fuzz/run-fuzzers.sh.
#
#   scripts/test-sanitizers.sh
#   ASAN_OPTIONS=fast_unwind_on_malloc=0 scripts/test-sanitizers.sh   # full stacks for leaks, much slower
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=build-asan
jobs=$(nproc)
start=$(date +%s)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOPERTINE_SANITIZE=ON \
    -DCOPERTINE_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$jobs"

# Options given by the caller come last, so that they win.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600

echo "sanitizer build and tests: $(($(date +%s) - start)) s"
