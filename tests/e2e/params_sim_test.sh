#!/usr/bin/env bash
# tarsel-tool params and mixing against tarsel-sim, over a pseudo-terminal and
# over UDP on loopback: read, edit, write, verify, read back; writes the AP
# ignores and replies it loses are never reported as verified; damaged replies
# never fill a field; the mixing columns go out in order, 100 ms apart, then
# the read-back; a bad parameter table keeps the simulator from starting.
set -euo pipefail
source "$(dirname "$0")/../support/sim_fixture.sh"

# json FILE KEY: the string value of KEY in the one-line JSON object in FILE.
json() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$1" "$2"; }
run_tool() {
  status=0
  "$bin/tarsel-tool" "$@" >"$work/out" 2>"$work/err" || status=$?
}

# 1. Pseudo-terminal: read, edit three fields, verified, read back.
start_sim --pty "$work/ap" --seed 2
run_tool params get --serial "$work/ap"
[ "$status" = 0 ] || fail "pty get exited $status: $(cat "$work/err")"
[ "$(json "$work/out" "Roll Sensitivity")" = 60 ] || fail "pty get: $(cat "$work/out")"
[ "$(json "$work/out" "Aircraft Type")" = "Quad-Rotor X " ] || fail "pty get list: $(cat "$work/out")"
run_tool params set --serial "$work/ap" "Roll Sensitivity=71" "Aircraft Type= Hex-Rotor X " "Max Flight Speed=4.52"
[ "$status" = 0 ] || fail "pty set exited $status: $(cat "$work/out" "$work/err")"
grep -qx '{"result":"verified"}' "$work/out" || fail "pty set: $(cat "$work/out")"
run_tool params get --serial "$work/ap"
stop_sim
[ "$(json "$work/out" "Roll Sensitivity")" = 71 ] || fail "read back: $(cat "$work/out")"
[ "$(json "$work/out" "Aircraft Type")" = "Hex-Rotor X " ] || fail "read back list: $(cat "$work/out")"
[ "$(json "$work/out" "Max Flight Speed")" = 4.5 ] || fail "read back speed: $(cat "$work/out")"
[ "$(json "$work/out" "Pitch Sensitivity")" = 60 ] || fail "an untouched field moved: $(cat "$work/out")"
[ "$(grep -c '"effect":"parameters stored"' "$work/sim.log")" = 1 ] || fail "not exactly one write"

# 2. UDP: the same, and the mixing table.
port=$(free_port)
start_sim --udp --listen 127.0.0.1:0 --station "127.0.0.1:$port"
sim_port=$(sim_udp_port)
udp=(--udp --peer "127.0.0.1:$sim_port" --local-port "$port")
run_tool params set "${udp[@]}" "Magnetic Declin=-16" "Esc Type=IIC ESC"
[ "$status" = 0 ] || fail "udp set exited $status: $(cat "$work/out" "$work/err")"
run_tool params get "${udp[@]}"
[ "$(json "$work/out" "Magnetic Declin")" = -16.0 ] || fail "udp read back: $(cat "$work/out")"
[ "$(json "$work/out" "Esc Type")" = "IIC ESC" ] || fail "udp read back list: $(cat "$work/out")"
run_tool mixing set "${udp[@]}" "PITCH(%)=1,-2,3,-4,5,-6,7,128"
[ "$status" = 0 ] || fail "mixing set exited $status: $(cat "$work/out" "$work/err")"
grep -qx '{"result":"verified"}' "$work/out" || fail "mixing set: $(cat "$work/out")"
run_tool mixing get "${udp[@]}"
stop_sim
python3 - "$work/out" "$work/sim.log" <<'PY' || fail "mixing order or read back"
import json, sys
got = json.load(open(sys.argv[1]))
assert got["PITCH(%)"] == [1, -2, 3, -4, 5, -6, 7, 128], got
assert got["THR(%)"][:4] == [100, 100, 100, 100], got
lines = [json.loads(l) for l in open(sys.argv[2]) if '"dir":"rx"' in l]
seq = [l for l in lines if l["code"] in (138, 139, 140, 141, 142)]
# the read before the set, the four columns, the read-back, the last get
codes = [l["code"] for l in seq]
assert codes[:6] == [142, 138, 139, 140, 141, 142], codes
times = [l["t"] for l in seq[1:6]]
gaps = [b - a for a, b in zip(times, times[1:])]
assert all(g >= 0.095 for g in gaps), gaps
PY

# 3. The AP ignores every write: written, not confirmed, the differences named.
start_sim --pty "$work/ap" --lose-writes 1
run_tool params set --serial "$work/ap" "Pitch Sensitivity=99"
stop_sim
[ "$status" = 4 ] || fail "lost writes: exit $status"
grep -q '"differences":\[{"field":"Pitch Sensitivity","sent":"99","held":"60"}\]' "$work/out" ||
  fail "lost writes: $(cat "$work/out")"
grep -q '"effect":"lost: parameter write"' "$work/sim.log" || fail "the log shows no lost write"

# 4. Every reply lost: no answer to the first read, nothing written.
start_sim --pty "$work/ap" --drop-reply 1
run_tool params set --serial "$work/ap" "Pitch Sensitivity=99"
stop_sim
[ "$status" = 3 ] || fail "lost replies: exit $status"
! grep -q '"family":"parameter group"' "$work/sim.log" || fail "written without a read"
grep -q '"tag":"\$PAR".*"lost":true' "$work/sim.log" || fail "the log shows no lost reply"

# 5. Replies lost after the first: written, not confirmed after three read-backs.
# Seed 19 keeps the first reply and loses the next three at this rate.
start_sim --pty "$work/ap" --drop-reply 0.5 --seed 19
run_tool params set --serial "$work/ap" "Pitch Sensitivity=98"
stop_sim
reads=$(grep -c '"effect":"parameters sent"' "$work/sim.log" || true)
if [ "$status" = 4 ]; then
  [ "$reads" = 4 ] || fail "not confirmed after $reads reads"
  grep -qx '{"result":"not confirmed"}' "$work/out" || fail "lost read-backs: $(cat "$work/out")"
else
  fail "lost read-backs: exit $status, $reads reads (pick another seed)"
fi

# 6. Damaged replies over UDP are handed over unchecked: never a field from one.
port=$(free_port)
start_sim --udp --listen 127.0.0.1:0 --station "127.0.0.1:$port" --corrupt 0.02 --seed 5
sim_port=$(sim_udp_port)
udp=(--udp --peer "127.0.0.1:$sim_port" --local-port "$port")
damaged=0
for _ in 1 2 3 4 5 6; do
  run_tool params get "${udp[@]}"
  grep -q 'a damaged reply was ignored' "$work/err" && damaged=$((damaged + 1))
  [ "$status" = 0 ] || [ "$status" = 3 ] || fail "corrupt udp get: exit $status"
  if [ "$status" = 0 ]; then
    python3 - "$work/out" <<'PY' || fail "a field from a damaged reply: $(cat "$work/out")"
import json, sys
got = json.load(open(sys.argv[1]))
r = got["reply"]
assert len(r) == 40 and r[38 - 4] == 60 and r[24 - 4] == 60 and r[27 - 4] == 226, r
assert got["Roll Sensitivity"] == "60" and got["Magnetic Declin"] == "-3.0", got
PY
  fi
done
stop_sim
corrupted=$(grep '"tag":"\$PAR"' "$work/sim.log" | grep -c '"corrupted"' || true)
[ "$corrupted" = 0 ] || [ "$damaged" -gt 0 ] || fail "$corrupted damaged replies, none reported"

# 7. Damage on the pseudo-terminal: a success only when the AP really holds the value.
start_sim --pty "$work/ap" --corrupt 0.02 --seed 7
for value in 61 62 63 64; do
  run_tool params set --serial "$work/ap" "Roll Sensitivity=$value"
  if [ "$status" = 0 ]; then
    grep -q '"args":\[[0-9]*,[0-9]*,'"$value"',' "$work/sim.log" || fail "verified $value, never written"
  else
    [ "$status" = 3 ] || [ "$status" = 4 ] || fail "corrupt pty set: exit $status"
  fi
done
stop_sim

# 8. Refusals: nothing starts, nothing is sent.
for args in "Cell Num=16" "Cell Num=4721" "Magnetic Declin=27" "PTZ Roll Sensitivity=129" "Max Flight Speed=10.3" \
  "Aircraft Type=Tri-Rotor" "Roll Sensitivity=" "Rol Sensitivity=3" "Roll Sensitivity"; do
  run_tool params set --serial "$work/none" "$args"
  [ "$status" = 2 ] || fail "'$args': exit $status"
done
run_tool mixing set --serial "$work/none" "PITCH(%)=1,2,3"
[ "$status" = 2 ] || fail "seven values short: exit $status"
run_tool mixing set --serial "$work/none" "YAW(%)=1,2,3,4,5,6,7,8"
[ "$status" = 2 ] || fail "no such column: exit $status"

# 9. A bad parameter table: the simulator does not start and names the line.
printf '1 2 3 4 5 6\r\n1 2 3\r\n' >"$work/bad.txt"
status=0
"$bin/tarsel-sim" --pty "$work/ap" --parameter-table "$work/bad.txt" >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 2 ] || fail "bad table: exit $status"
grep -q 'line 2' "$work/err" || fail "bad table: $(cat "$work/err")"
echo "params and mixing against tarsel-sim: ok"
