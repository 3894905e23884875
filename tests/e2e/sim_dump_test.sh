#!/usr/bin/env bash
# tarsel-sim on a pseudo-terminal read by tarsel-tool dump, as an operator first
# tries it: a live stream of status frames with the GPS sentences mixed in; then
# SIGINT ends the simulator cleanly and takes its link away; --duration ends it
# by itself; a bad command line is refused.
set -euo pipefail
bin="$TARSEL_BIN_DIR"
work=$(mktemp -d)
sim_pid=""
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

link="$work/ap"
"$bin/tarsel-sim" --pty "$link" --nmea --rate 20 --seed 9 --log "$work/sim.log" >"$work/ready" &
sim_pid=$!
for _ in $(seq 1 100); do
  [ -s "$work/ready" ] && break
  kill -0 "$sim_pid" 2>/dev/null || fail "tarsel-sim exited early"
  sleep 0.05
done
grep -q "^tarsel-sim ready: pty $link -> /dev/pts/" "$work/ready" || fail "ready line: $(cat "$work/ready")"
[ -L "$link" ] || fail "no link at $link"

# Three seconds of the live stream through the station's own parser.
timeout 3 cat "$link" >"$work/capture" || true
"$bin/tarsel-tool" dump "$work/capture" >"$work/dump"
status=$(grep -c '"tag":"\$STP"' "$work/dump" || true)
[ "$status" -ge 40 ] || fail "only $status status frames in 3 s at 20 Hz"
grep -q '"tag":"\$GPGGA","at":[0-9]*,"published":true' "$work/dump" || fail "no GPS sentence"
last=$(grep '"tag":"\$STP"' "$work/dump" | tail -1)
for field in '"lat":22.54' '"lon":113.96' '"ap_version":121018' '"satellites":([6-9]|1[0-9]),' '"supply_raw":1034'; do
  [[ "$last" =~ $field ]] || fail "last status frame lacks $field: $last"
done
stats=$("$bin/tarsel-tool" dump --stats "$work/capture")
[[ "$stats" == *'"checksum_failures":0'* ]] || fail "checksum failures in a clean stream: $stats"

kill -INT "$sim_pid"
wait "$sim_pid" || fail "tarsel-sim exited with $? after SIGINT"
sim_pid=""
[ ! -e "$link" ] && [ ! -L "$link" ] || fail "the link outlived the simulator"
grep -q '"event":"stopped"' "$work/sim.log" || fail "no stop in the log"
grep -q '"dir":"tx","tag":"\$STP","length":99' "$work/sim.log" || fail "no status frame in the log"

# --duration ends it without a signal; UDP prints its two addresses.
out=$(timeout 10 "$bin/tarsel-sim" --udp --listen 127.0.0.1:0 --station 127.0.0.1:9 --duration 0.5) ||
  fail "--duration run exited with $?"
[[ "$out" =~ ^"tarsel-sim ready: udp listening on 127.0.0.1:"[0-9]+", sending to 127.0.0.1:9"$ ]] || fail "udp ready: $out"

if "$bin/tarsel-sim" --pty "$link" --rate 0 2>"$work/err"; then fail "--rate 0 was accepted"; fi
grep -q -- "--rate" "$work/err" || fail "no reason given: $(cat "$work/err")"
grep -q -- "--drop-echo" <<<"$("$bin/tarsel-sim" --help)" || fail "--help"
echo "sim dump: ok"
