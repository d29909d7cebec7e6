#!/usr/bin/env bash
# run_all.sh BUILD_DIR SECONDS: run every fuzz target for SECONDS, two at a time.
# The seed is fixed (RIX_FUZZ_SEED overrides it) so that a run that passed
# here follows the same path on another machine; long searches use other seeds.
set -uo pipefail
build=$1; seconds=$2
seed=${RIX_FUZZ_SEED:-1}
here=$(cd "$(dirname "$0")" && pwd)
status=0
pids=()
for f in "$build"/tests/fuzz/rix-fuzz-*; do
  [ -x "$f" ] || continue
  name=${f##*/rix-fuzz-}
  corpus="$build/fuzz-corpus/$name"
  mkdir -p "$corpus"
  seeds="$here/seeds/$name"
  [ -d "$seeds" ] || seeds=
  echo "fuzz $name for ${seconds}s"
  "$f" -seed="$seed" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    "$corpus" $seeds >"$build/fuzz-$name.log" 2>&1 &
  pids+=("$!:$name")
  if [ ${#pids[@]} -ge 2 ]; then
    for p in "${pids[@]}"; do
      wait "${p%%:*}" || { echo "fuzz ${p#*:} FAILED (see $build/fuzz-${p#*:}.log)"; tail -40 "$build/fuzz-${p#*:}.log"; status=1; }
    done
    pids=()
  fi
done
for p in "${pids[@]}"; do
  wait "${p%%:*}" || { echo "fuzz ${p#*:} FAILED (see $build/fuzz-${p#*:}.log)"; tail -40 "$build/fuzz-${p#*:}.log"; status=1; }
done
exit $status
