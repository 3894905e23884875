#!/usr/bin/env bash
# The station's voice against a simulated AP that loses its GPS, on a serial line
# that mixes NMEA sentences in: the speech log names the loss once, and never
# a loss to 0 satellites, which only the NMEA records would read as.
set -euo pipefail
bin="$TARSEL_BIN_DIR"
home=$(mktemp -d)
sim_pid=""
station_pid=""
cleanup() {
  [ -n "$station_pid" ] && kill "$station_pid" 2>/dev/null || true
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$bin/tarsel-sim" --pty "$home/ap" --nmea --gps-loss-at 5 >"$home/ready" &
sim_pid=$!
for _ in $(seq 1 100); do
  [ -s "$home/ready" ] && break
  sleep 0.05
done
[ -s "$home/ready" ] || fail "tarsel-sim never got ready"

# Map addresses that reach nothing beyond loopback; the alerts this run listens for.
printf '[Settings]\nCOMPORT=%s\n[Options]\nMapStreetTiles=http://127.0.0.1:9/{z}/{x}/{y}.png\nMapSatelliteTiles=http://127.0.0.1:9/{z}/{y}/{x}.jpg\nMapGeocoder=http://127.0.0.1:9/?q={q}\n[Voice]\nGpsStarState=1\nRCState=1\nHigh=1\n' \
  "$home/ap" >"$home/Tarsel.ini"
log="$home/speech.jsonl"
# No sound card here: SDL's audio may start and still find no device.
"$bin/tarsel" --home "$home" --connect com --speech-log "$log" 2>"$home/stderr" &
station_pid=$!
# The loss at 5 s, then an altitude report: the alerts have pushed it back
# past 10 s; frames with 3 satellites and NMEA records come all the while.
for _ in $(seq 1 300); do
  kill -0 "$station_pid" 2>/dev/null || fail "the station exited early: $(cat "$home/stderr")"
  if [ -f "$log" ] && grep -q '"say":",GPS Satellites is 3"' "$log" && grep -q 'Altitude is' "$log"; then break; fi
  sleep 0.1
done
kill -TERM "$station_pid"
wait "$station_pid" || fail "the station exited with $? after SIGTERM"
station_pid=""

lines=$(cat "$log")
[ "$(grep -c '"say":",GPS Satellites is 3"' <<<"$lines")" -eq 1 ] || fail "GPS loss not said once: $lines"
if grep -q 'GPS Satellites is 0' <<<"$lines"; then fail "an NMEA record was heard: $lines"; fi
grep -q '^{"t":[0-9]*,"tone":750,"ms":200}$' <<<"$lines" || fail "no tone line: $lines"
grep -q '^{"t":[0-9]*,"say":", Altitude is [0-9]*"}$' <<<"$lines" || fail "no altitude report: $lines"
# The tone comes right before its alert text.
grep -B1 '"say":",GPS Satellites is 3"' <<<"$lines" | head -1 | grep -q '"tone":750' || fail "no tone before the alert"
echo "speech log:"
cat "$log"
echo "station's stderr:"
cat "$home/stderr"
