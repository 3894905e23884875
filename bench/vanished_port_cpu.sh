#!/usr/bin/env bash
# The station's CPU use after its serial device vanished: the simulator serves
# a pseudo-terminal, the station opens it as its COM port, and after a few
# seconds of flight the simulator is killed. The station shows its fatal box and
# waits there for the operator; its user + system time is read from /proc over
# a window while the box is up. Then the station is asked to close, and the
# records in its recording are compared with the status frames the simulator
# sent. Run by hand:
#   bench/vanished_port_cpu.sh [BIN_DIR] [SECONDS] [RATE]
set -euo pipefail
bin=${1:-build/release/bin}
window=${2:-20}
rate=${3:-10}

source "$(dirname "$0")/headless_station.sh"

printf '[Settings]\nCOMPORT=%s\nWifiPeer=127.0.0.1:9\nWifiLocalPort=0\n' "$home/ap" >"$home/Tarsel.ini"
"$bin/tarsel-sim" --pty "$home/ap" --rate "$rate" --log "$home/sim.log" >/dev/null 2>&1 &
sim=$!
for _ in $(seq 50); do [[ -e $home/ap ]] && break; sleep 0.1; done
"$bin/tarsel" --home "$home" --connect com >/dev/null 2>&1 &
station=$!
sleep 5  # start-up and some flight

kill -KILL $sim
wait $sim 2>/dev/null || true
sleep 2  # the failure is noticed and the box comes up
before=$(cpu_ticks $station)
sleep "$window"
after=$(cpu_ticks $station)

# The box waits for an answer; a termination request ends the program through
# its close sequence all the same.
kill -TERM $station
for _ in $(seq 100); do kill -0 $station 2>/dev/null || break; sleep 0.1; done
kill -KILL $station 2>/dev/null || true
wait $station 2>/dev/null || true

sent=$(grep -c '"dir":"tx","tag":"\$STP"' "$home/sim.log" || true)
recorded=$(($( { cat "$home"/Hj/*.hj 2>/dev/null || true; } | wc -c) / 99))
awk -v t=$((after - before)) -v hz="$ticks" -v w="$window" -v s="$sent" -v r="$recorded" \
  'BEGIN { printf "box up: station CPU %.1f%% of one core over %d s; status frames sent %d, recorded %d\n",
           100 * t / hz / w, w, s, r }'
