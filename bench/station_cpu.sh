#!/usr/bin/env bash
# The station's CPU use while it shows a live aircraft: the simulator sends
# status frames at each given rate over UDP loopback, and the station's user +
# system time, with that of its map browser's processes, is read from /proc
# over a steady window. A rate of 0 runs the station
# with no link at all (no simulator, nothing connected). Run by hand:
#   bench/station_cpu.sh [BIN_DIR] [SECONDS] [RATE...]
set -euo pipefail
bin=${1:-build/release/bin}
window=${2:-20}
shift 2 2>/dev/null || true
rates=("$@")
((${#rates[@]})) || rates=(10 116)

source "$(dirname "$0")/headless_station.sh"
# The station and every process under it (the map browser's QtWebEngineProcess).
tree() { local p; echo "$1"; for p in $(pgrep -P "$1"); do tree "$p"; done; }
tree_ticks() { local n=0 p; for p in $(tree "$1"); do n=$((n + $(cpu_ticks "$p" 2>/dev/null || echo 0))); done; echo $n; }
# Times the station's threads went to sleep and were woken again: an idle thread
# that polls shows here even when its CPU time is small.
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }

for rate in "${rates[@]}"; do
  sim_port=$((20000 + RANDOM % 20000))
  station_port=$((sim_port + 1))
  printf '[Settings]\nWifiPeer=127.0.0.1:%d\nWifiLocalPort=%d\n' "$sim_port" "$station_port" >"$home/Tarsel.ini"
  # The map stays on this machine: its tiles are refused, so it shows the offline page.
  printf '[Options]\nMapStreetTiles=http://127.0.0.1:9/{z}/{x}/{y}.png\nMapSatelliteTiles=http://127.0.0.1:9/{z}/{y}/{x}.jpg\n' >>"$home/Tarsel.ini"
  sim=
  connect=()
  if ((rate > 0)); then
    "$bin/tarsel-sim" --udp --listen "127.0.0.1:$sim_port" --station "127.0.0.1:$station_port" --rate "$rate" \
      >/dev/null 2>&1 &
    sim=$!
    connect=(--connect wifi)
  fi
  "$bin/tarsel" --home "$home" "${connect[@]}" >/dev/null 2>&1 &
  station=$!
  sleep 12  # start-up, the first frames, and the map gone offline
  before=$(cpu_ticks $station)
  tree_before=$(tree_ticks $station)
  woken_before=$(wakeups $station)
  sleep "$window"
  after=$(cpu_ticks $station)
  tree_after=$(tree_ticks $station)
  woken_after=$(wakeups $station)
  records=$(($( { cat "$home"/Hj/*.hj 2>/dev/null || true; } | wc -c) / 99))
  kill -TERM $station; wait $station || true
  [[ -z $sim ]] || { kill -TERM $sim; wait $sim || true; }
  rm -rf "$home/Hj"
  awk -v r="$rate" -v t=$((after - before)) -v hz="$ticks" -v w="$window" -v n="$records" \
    -v k=$((woken_after - woken_before)) -v a=$((tree_after - tree_before)) \
    'BEGIN { printf "rate %4d Hz: station CPU %.1f%% of one core (%.1f%% with its map browser) over %d s, %.0f wake-ups/s (%d records recorded)\n",
             r, 100 * t / hz / w, 100 * a / hz / w, w, k / w, n }'
done
