#!/usr/bin/env bash
# Build the normal tree and a sanitizer tree (with the fuzz targets),
# run every test on both, then run each fuzz target for a while.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
./scripts/check_layers.sh
rix_install $RIX_PACKAGES_BUILD $RIX_PACKAGES_TEST $RIX_PACKAGES_BENCH
[ "${RIX_WITH_OFFICE:-0}" = 1 ] && rix_install $RIX_PACKAGES_OFFICE
jobs=$(rix_jobs)

# The benchmarks are built (not run) in the normal tree, so ./bench.sh
# never meets a program that no longer compiles.
rix_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIX_BENCH=ON
rix_build build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DRIX_SANITIZE=ON -DRIX_FUZZ=ON

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
(cd build && ctest --output-on-failure -j "$jobs") || status=1
(cd build-asan && ctest --output-on-failure -j "$jobs" -LE e2e) || status=1
./tests/fuzz/run_all.sh build-asan "${RIX_FUZZ_SECONDS:-60}" || status=1
exit $status
