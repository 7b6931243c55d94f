#!/usr/bin/env bash
# Installs what the tests need, builds everything with warnings as errors and runs every test headless:
# the test suite, the fuzzers for a bounded time, then the suite again under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOPERTINE_WERROR=ON
cmake --build build-test --parallel "$jobs"
ctest --test-dir build-test --output-on-failure --parallel "$jobs" --timeout 600
# The movie reader and the description loader under libFuzzer, a bounded time each.
FUZZ_SECONDS="${FUZZ_SECONDS:-30}" bash tests/fuzz/run-fuzzers.sh
bash scripts/test-sanitizers.sh
