#!/usr/bin/env bash
# Build and run the benchmarks (figures only; nothing is asserted).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
rix_install $RIX_PACKAGES_BUILD $RIX_PACKAGES_BENCH
rix_build build-bench -DCMAKE_BUILD_TYPE=Release -DRIX_BENCH=ON -DRIX_TESTS=OFF
for b in build-bench/bench/rix-bench-*; do
  [ -x "$b" ] && "$b" "$@"
done
