#!/usr/bin/env bash
# tarsel-tool path check against tarsel-sim holding a path from a file: the
# same path matches point by point with the count; one point changed is
# reported exactly, and alone; an AP holding nothing reports every point missing.
set -euo pipefail
source "$(dirname "$0")/../support/sim_fixture.sh"
make_path 12 "$work/trip.skw"
make_path 12 "$work/held.skw" 150

expected_matches() {
  for i in $(seq 1 12); do
    if [ "$i" = "$1" ]; then printf '#%02d %s\n' "$i" "$2"; else printf '#%02d match\n' "$i"; fi
  done
  echo "AP count: 12"
}

# The AP holds the same path: every point matches, exit 0.
start_sim --pty "$work/ap" --path "$work/trip.skw"
status=0
"$bin/tarsel-tool" path check "$work/trip.skw" --serial "$work/ap" >"$work/out" 2>"$work/err" || status=$?
stop_sim
[ "$status" = 0 ] || fail "same path: exit $status: $(cat "$work/err") $(cat "$work/out")"
diff <(expected_matches 0 -) "$work/out" >&2 || fail "same path: unexpected lines"

# One point differs: exactly that point is reported, exit 1.
start_sim --pty "$work/ap" --path "$work/held.skw"
status=0
"$bin/tarsel-tool" path check "$work/trip.skw" --serial "$work/ap" >"$work/out" 2>"$work/err" || status=$?
stop_sim
[ "$status" = 1 ] || fail "changed point: exit $status"
diff <(expected_matches 7 "differs: altitude (path 107, AP 150)") "$work/out" >&2 || fail "changed point: unexpected lines"

# Nothing held: every point missing, the count 0.
start_sim --pty "$work/ap"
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
