#!/usr/bin/env bash
# Time from starting the station to its main window being mapped on screen,
# under a private Xvfb server. Run by hand:  bench/startup_time.sh [BIN] [RUNS]
set -euo pipefail
bin=${1:-build/release/bin/tarsel}
runs=${2:-10}
title="Verra GCS for Multi-Rotor"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
home=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$home"' EXIT
export DISPLAY=$display
sleep 1

# The toolkit also creates an unmapped leader window of the same name: look at each.
shown() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | grep -F "\"$title\":" | awk '{print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
  done
  return 1
}

total=0
for i in $(seq 1 "$runs"); do
  start=$(date +%s%N)
  "$bin" --home "$home" >/dev/null 2>&1 &
  pid=$!
  until shown; do sleep 0.005; done
  end=$(date +%s%N)
  kill -TERM $pid; wait $pid || true
  ms=$(((end - start) / 1000000))
  total=$((total + ms))
  echo "run $i: ${ms} ms"
done
echo "mean: $((total / runs)) ms to a shown window over $runs runs"
