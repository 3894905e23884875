#!/usr/bin/env bash
# tarsel-tool replay: the station's playback on a virtual clock. A recording with
# two leading records without a position, a damaged record and a 40-byte tail
# plays from the record after the skip, one record per period, the damaged one
# refused; seeks land where the timeline says; refused input writes nothing.
set -euo pipefail
bin="$TARSEL_BIN_DIR"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

python3 - "$work/f.hj" <<'PY'
import struct, sys
def record(i, position=True, good=True):
    b = bytearray(99)
    b[0:4] = b"$STP"
    if position:
        struct.pack_into("<fffff", b, 4, 22.5 + i * 0.001, 113.9, 100.0 + i, 1.0, 0.0)
    b[74] = i % 5
    b[98] = sum(b[:98]) & 0xFF
    if not good:
        b[98] ^= 1
    return bytes(b)
records = [record(0, False), record(1, False)] + [record(i, True, i != 5) for i in range(2, 12)]
open(sys.argv[1], "wb").write(b"".join(records) + b"x" * 40)
PY

out=$("$bin/tarsel-tool" replay "$work/f.hj") || fail "replay exited $?"
expected='{"records":12,"tail":40,"cursor":2}'
for i in 3 4 5 6 7 8 9 10 11; do
  t=$(( (i - 2) * 100 ))
  slider=$(( i * 32768 / 12 ))
  if [ "$i" = 5 ]; then kind=skipped; else kind=shown; fi
  expected+=$'\n'"{\"t\":$t,\"$kind\":$i,\"slider\":$slider}"
done
expected+=$'\n''{"cursor":11,"period":100,"paused":false}'
[ "$out" = "$expected" ] || fail "plain replay:"$'\n'"$out"

# Speed 20 is 2 ms; a seek to the middle lands on record 6 with record 5's
# position and its float altitude plus the offset; pause holds the ticks.
out=$("$bin/tarsel-tool" replay "$work/f.hj" --altitude-offset 100 \
  --do "speed 20; run 4; seek 16384; run 4; pause; run 100; next; previous")
expected='{"records":12,"tail":40,"cursor":2}
{"t":2,"shown":3,"slider":8192}
{"t":4,"shown":4,"slider":10922}
{"t":4,"seek":6,"setplane":["22.504999","113.900002","205.000000","0","0.000000"]}
{"t":6,"shown":7,"slider":19114}
{"t":8,"shown":8,"slider":21845}
{"t":108,"shown":9,"slider":24576}
{"t":108,"shown":8,"slider":21845}
{"cursor":8,"period":2,"paused":true}'
[ "$out" = "$expected" ] || fail "scripted replay:"$'\n'"$out"

# Refusals: a folder and a short file fail (1); bad steps are refused input (2).
printf 'short' >"$work/short.hj"
for args in "$work" "$work/short.hj"; do
  status=0
  out=$("$bin/tarsel-tool" replay "$args" 2>"$work/err") || status=$?
  [ "$status" = 1 ] && [ -z "$out" ] && [ -s "$work/err" ] || fail "'$args' gave $status: $out"
done
for steps in "run -1" "speed 33" "seek 32768" "jump 3" "pause 1" "run"; do
  status=0
  out=$("$bin/tarsel-tool" replay "$work/f.hj" --do "$steps" 2>"$work/err") || status=$?
  [ "$status" = 2 ] && [ -z "$out" ] && [ -s "$work/err" ] || fail "'$steps' gave $status: $out"
done
echo "ok"
