#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in a build folder of their own (COPERTINE_FUZZ=ON) and runs each
# of them for a bounded time on a copy of its seed corpus. Exits non-zero when a fuzzer finds an input
# that crashes, leaks or trips a sanitizer; the input is kept in the build folder under fuzz-findings/.
#
#   tests/fuzz/run-fuzzers.sh
#   FUZZ_SECONDS=300 FUZZ_BUILD_DIR=/path/to/build tests/fuzz/run-fuzzers.sh
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-30}"
cxx="${FUZZ_CXX:-$(command -v clang++ || command -v clang++-14)}"
cc="${FUZZ_CC:-$(command -v clang || command -v clang-14)}"

cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCOPERTINE_FUZZ=ON -DCOPERTINE_BUILD_BENCH=OFF
cmake --build "$build" --target copertine_fuzzers

status=0
while read -r name program seeds; do
    [ -n "$name" ] || continue
    work="$root/tests/fuzz/corpus-work/$name"
    findings="$build/fuzz-findings/$name"
    rm -rf "$work"
    mkdir -p "$work" "$findings"
    cp -R "$seeds"/. "$work"/
    echo "== $name: ${seconds} s on a copy of $(ls "$seeds" | wc -l) seeds"
    # The fuzzer's running commentary goes to a log; its closing figures, or on a failure the log's end, are
    # shown.
    log="$findings/fuzz.log"
    if "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$work" >"$log" 2>&1; then
        grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
    else
        tail -n 60 "$log" >&2
        echo "== $name found a failing input; see $findings" >&2
        status=1
    fi
done <"$build/fuzzers.txt"
exit "$status"
