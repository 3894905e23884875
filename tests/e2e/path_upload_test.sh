#!/usr/bin/env bash
# tarsel-tool path upload against tarsel-sim, over a pseudo-terminal and over
# the WiFi bridge's UDP on loopback: a 40-point path goes up; lost and corrupted
# echoes only cost resends, which the simulator's log shows; echoes that come
# back different stop the upload naming the field; an AP that falls silent
# stops it within about 10 s; an interrupt cancels it; bad input is refused.
set -euo pipefail
source "$(dirname "$0")/../support/sim_fixture.sh"

make_path 40 "$work/trip.skw"
make_path 3 "$work/short.skw"

# 1. Over a pseudo-terminal, a clean line.
start_sim --pty "$work/ap" --seed 3
status=0
"$bin/tarsel-tool" path upload "$work/trip.skw" --serial "$work/ap" --tick 50 >"$work/out" 2>"$work/err" || status=$?
stop_sim
[ "$status" = 0 ] || fail "pty upload exited $status: $(cat "$work/err")"
[ "$(grep -c '^#[0-9][0-9] confirmed (' "$work/out")" = 40 ] || fail "not 40 progress lines: $(cat "$work/out")"
grep -qx '#40 confirmed (40 of 40)' "$work/out" || grep -q ' confirmed (40 of 40)$' "$work/out" || fail "no last progress line"
grep -qx 'Path uploaded: 40 points confirmed by the AP' "$work/out" || fail "no end line: $(tail -3 "$work/out")"
grep -q '"effect":"path of 40 points"' "$work/sim.log" || fail "the AP never took the count"

# 2. Over UDP with lost and corrupted echoes: it completes, and every point
# whose echo was lost went out again after it.
port=$(free_port)
start_sim --udp --listen 127.0.0.1:0 --station "127.0.0.1:$port" --seed 11 --drop-echo 0.3 --corrupt 0.001
sim_port=$(sed -n 's/^tarsel-sim ready: udp listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$work/ready")
[ -n "$sim_port" ] || fail "udp ready line: $(cat "$work/ready")"
status=0
"$bin/tarsel-tool" path upload "$work/trip.skw" --udp --peer "127.0.0.1:$sim_port" --local-port "$port" --tick 50 \
  >"$work/out" 2>"$work/err" || status=$?
stop_sim
[ "$status" = 0 ] || fail "lossy udp upload exited $status: $(cat "$work/err")"
grep -qx 'Path uploaded: 40 points confirmed by the AP' "$work/out" || fail "no end line over UDP"
lost=$(grep '"tag":"\$SETD"' "$work/sim.log" | grep '"lost":true' | sed 's/.*"point":\([0-9]*\).*/\1/' | sort -un)
[ -n "$lost" ] || fail "no echo was lost at 0.3"
for n in $lost; do
  stored=$(grep -c "\"effect\":\"path point $n stored\"" "$work/sim.log" || true)
  [ "$stored" -ge 2 ] || fail "point $n lost its echo but was sent $stored time(s)"
done

# 3. Every echo wrong: the upload stops and names the altitude.
start_sim --pty "$work/ap" --wrong-echo 1
status=0
"$bin/tarsel-tool" path upload "$work/short.skw" --serial "$work/ap" --tick 20 >"$work/out" 2>"$work/err" || status=$?
stop_sim
[ "$status" = 1 ] || fail "wrong echoes: exit $status"
grep -q 'altitude: path 10[1-3], AP 10[2-4]' "$work/err" || fail "the altitude is not named: $(cat "$work/err")"
grep -q 'mix' "$work/err" || fail "no mixed-path warning: $(cat "$work/err")"
grep -q '"wrong":true' "$work/sim.log" || fail "the log marks no wrong echo"

# 4. The AP falls silent part-way: the upload stops within about 10 s of it.
start_sim --pty "$work/ap" --silence-after 1
begin=$(date +%s)
status=0
timeout 30 "$bin/tarsel-tool" path upload "$work/trip.skw" --serial "$work/ap" --tick 100 >"$work/out" 2>"$work/err" ||
  status=$?
took=$(($(date +%s) - begin))
stop_sim
[ "$status" = 1 ] || fail "silent AP: exit $status"
[ "$took" -ge 8 ] && [ "$took" -le 14 ] || fail "silent AP: stopped after $took s"
[ -s "$work/err" ] || fail "silent AP: no stop message"

# 5. Interrupted at the station's own pace: cancelled, the mix warned of.
start_sim --pty "$work/ap"
status=0
"$bin/tarsel-tool" path upload "$work/trip.skw" --serial "$work/ap" >"$work/out" 2>"$work/err" &
tool_pid=$!
for _ in $(seq 1 100); do
  grep -q '^#01 confirmed' "$work/out" && break
  sleep 0.05
done
kill -INT "$tool_pid"
wait "$tool_pid" || status=$?
stop_sim
[ "$status" = 1 ] || fail "interrupted upload: exit $status"
grep -q 'cancelled' "$work/err" || fail "interrupted upload: $(cat "$work/err")"
grep -q 'mix' "$work/err" || fail "interrupted upload: no mixed-path warning"
! grep -q '^Path uploaded' "$work/out" || fail "an interrupted upload claims success"

# 6. Refused input: exit 2, nothing started.
make_path 256 "$work/long.skw"
for args in "path upload $work/long.skw --serial $work/none" "path upload $work/trip.skw" \
  "path upload $work/trip.skw --udp --peer 127.0.0.1:1 --tick 0" "path upload $work/trip.txt --udp --peer 127.0.0.1:1"; do
  status=0
  # shellcheck disable=SC2086
  "$bin/tarsel-tool" $args >/dev/null 2>"$work/err" || status=$?
  [ "$status" = 2 ] || fail "'$args' exited $status, not 2: $(cat "$work/err")"
  [ -s "$work/err" ] || fail "'$args' gave no reason"
done
status=0
"$bin/tarsel-tool" path upload "$work/trip.skw" --serial "$work/none" 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "a missing device exited $status"
echo "path upload: ok"
