#!/usr/bin/env bash
# tarsel-tool path check against tarsel-sim holding a path from a file: the
# same path matches point by point with the count; one point changed is
# reported exactly, and alone; an AP holding nothing reports every point missing.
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

start_sim() {
  "$bin/tarsel-sim" --rate 20 --pty "$work/ap" "$@" >"$work/ready" &
  sim_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$work/ready" ] && return 0
    kill -0 "$sim_pid" 2>/dev/null || fail "tarsel-sim exited early"
    sleep 0.05
  done
  fail "tarsel-sim never got ready"
}
stop_sim() {
  kill -INT "$sim_pid" 2>/dev/null || true
  wait "$sim_pid" || true
  sim_pid=""
}
# N points eastwards, altitudes 101, 102, ...; point 7 at altitude $3 when given.
make_path() {
  awk -v n="$1" -v seventh="${3:-}" 'BEGIN {
    for (i = 1; i <= n; i++) {
      alt = (i == 7 && seventh != "") ? seventh : 100 + i
      printf "%.6f 22.541667 %d 0 90 %d 0\r\n", 113.9625 + i * 0.001, alt, i % 3
    }
  }' >"$2"
}
make_path 12 "$work/trip.skw"
make_path 12 "$work/held.skw" 150

expected_matches() {
  for i in $(seq 1 12); do
    if [ "$i" = "$1" ]; then printf '#%02d %s\n' "$i" "$2"; else printf '#%02d match\n' "$i"; fi
  done
  echo "AP count: 12"
}

# The AP holds the same path: every point matches, exit 0.
start_sim --path "$work/trip.skw"
status=0
"$bin/tarsel-tool" path check "$work/trip.skw" --serial "$work/ap" >"$work/out" 2>"$work/err" || status=$?
stop_sim
[ "$status" = 0 ] || fail "same path: exit $status: $(cat "$work/err") $(cat "$work/out")"
diff <(expected_matches 0 -) "$work/out" >&2 || fail "same path: unexpected lines"

# One point differs: exactly that point is reported, exit 1.
start_sim --path "$work/held.skw"
status=0
"$bin/tarsel-tool" path check "$work/trip.skw" --serial "$work/ap" >"$work/out" 2>"$work/err" || status=$?
stop_sim
[ "$status" = 1 ] || fail "changed point: exit $status"
diff <(expected_matches 7 "differs: altitude (path 107, AP 150)") "$work/out" >&2 || fail "changed point: unexpected lines"

# Nothing held: every point missing, the count 0.
start_sim
status=0
"$bin/tarsel-tool" path check "$work/trip.skw" --serial "$work/ap" >"$work/out" 2>"$work/err" || status=$?
stop_sim
[ "$status" = 1 ] || fail "empty AP: exit $status"
[ "$(grep -c '^#[0-9][0-9] missing$' "$work/out")" = 12 ] || fail "empty AP: $(cat "$work/out")"
grep -qx 'AP count: 0' "$work/out" || fail "empty AP: no count line"

# A held path the AP could not hold is refused by the simulator.
make_path 256 "$work/long.skw"
if "$bin/tarsel-sim" --pty "$work/ap2" --path "$work/long.skw" 2>"$work/err"; then fail "256 held points accepted"; fi
grep -q "at most 255" "$work/err" || fail "no reason for 256 points: $(cat "$work/err")"
echo "path check: ok"
