#!/usr/bin/env bash
# A recording played by the station from its command line: every record shown is
# recorded again, so after SIGTERM the new file in HOME/Hj holds exactly the
# records after the leading ones without a position, minus the damaged one, byte
# for byte and in order. Needs Xvfb; skipped without it.
set -euo pipefail
bin="$TARSEL_BIN_DIR"
command -v xvfb-run >/dev/null || { echo "no xvfb-run here: skipped"; exit 77; }
if [[ ${TARSEL_E2E_DISPLAY:-} != 1 ]]; then
  exec env TARSEL_E2E_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x860x24" bash "$0" "$@"
fi
unset QT_QPA_PLATFORM
export QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
fail() { echo "FAIL: $*" >&2; exit 1; }

home=$(mktemp -d)
work=$(mktemp -d)
station=
cleanup() {
  [[ -z $station ]] || kill -KILL "$station" 2>/dev/null || true
  rm -rf "$home" "$work"
}
trap cleanup EXIT
# The map pages reach nothing: every address they may use is refused.
printf '[Options]\nMapStreetTiles=http://127.0.0.1:9/{z}/{x}/{y}.png\nMapSatelliteTiles=http://127.0.0.1:9/{z}/{y}/{x}.jpg\nMapGeocoder=http://127.0.0.1:9/?q={q}\n' >"$home/Tarsel.ini"

# Records 0-1 without a position, 2-15 with one, record 7 damaged, a 17-byte tail.
python3 - "$work/flight.hj" "$work/expected" <<'PY'
import struct, sys
def record(i, position=True, good=True):
    b = bytearray(99)
    b[0:4] = b"$STP"
    for k in range(24, 98):
        b[k] = (k * 7 + i) & 0xFF
    if position:
        struct.pack_into("<fffff", b, 4, 22.5 + i * 0.001, 113.9 + i * 0.001, 100.0 + i, 1.0, 0.5)
    else:
        struct.pack_into("<fffff", b, 4, 0, 0, 0, 0, 0)
    b[98] = sum(b[:98]) & 0xFF
    if not good:
        b[98] ^= 1
    return bytes(b)
records = [record(i, i >= 2, i != 7) for i in range(16)]
open(sys.argv[1], "wb").write(b"".join(records) + b"t" * 17)
# Record 2 is only made current; the first tick shows record 3.
open(sys.argv[2], "wb").write(b"".join(r for i, r in enumerate(records) if i >= 3 and i != 7))
PY

"$bin/tarsel" --home "$home" --play "$work/flight.hj" >"$work/out" 2>&1 &
station=$!
# 13 records at 100 ms each, with room for a slow start.
for _ in $(seq 1 60); do
  kill -0 "$station" 2>/dev/null || fail "the station exited early: $(cat "$work/out")"
  sleep 0.1
done
kill -TERM "$station"
wait "$station" || fail "the station exited with $? after SIGTERM"
station=

shopt -s nullglob
files=("$home"/Hj/*.hj)
[ "${#files[@]}" = 1 ] || fail "expected one recording in Hj, found ${#files[@]}"
cmp "${files[0]}" "$work/expected" || fail "the recording differs from the records shown ($(stat -c %s "${files[0]}") bytes)"
echo ok
