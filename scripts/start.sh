#!/usr/bin/env bash
# Installs what the gallery needs, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOPERTINE_BUILD_TESTS=OFF -DCOPERTINE_BUILD_BENCH=OFF
cmake --build build --target copertine
exec ./build/gallery/copertine "$@"
