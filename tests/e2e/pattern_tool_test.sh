#!/usr/bin/env bash
# tarsel-tool pattern as a planner runs it: a block swept east (146 points at the
# defaults) printed as a path file, as GPX read back by an XML parser and as
# JSON lines; put into a path file in place of its corners; a refused input
# writes nothing; the pair limit and the AP's point limit warn and still write.
set -euo pipefail
bin="$TARSEL_BIN_DIR"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
tool() { "$bin/tarsel-tool" pattern "$@"; }

# Legs south from (0, 1/64) to (0, 0), swept east to 1/32; SPT2 at (1/32, 1/64).
corners=(0,0.015625 0,0 0.03125,0 0.03125,0.015625)

# The path file form on standard output: the start point 0.002 degrees
# south-west of LPT1, the first leg A, P1 (mode 2), P2, B, ..., SPT2 last.
tool "${corners[@]}" >"$work/p.skw" 2>"$work/err" || fail "skw: exit $?: $(cat "$work/err")"
[ ! -s "$work/err" ] || fail "skw: unexpected stderr: $(cat "$work/err")"
[ "$(wc -l <"$work/p.skw")" = 146 ] || fail "skw: $(wc -l <"$work/p.skw") lines"
head -n 3 "$work/p.skw" | tr -d '\r' | diff - <(printf '%s\n' \
  "-0.002000 0.013625 100 0 90 0 0" "0.000000 0.015807 100 0 90 0 0" "0.000000 0.015625 100 2 90 0 0") >&2 ||
  fail "skw: first lines"
tail -n 1 "$work/p.skw" | tr -d '\r' | grep -qx "0.031250 0.015625 100 0 90 0 0" || fail "skw: SPT2 last"

# GPX 1.1, parsed: one route, 146 points with elevation, named #01 ...
tool "${corners[@]}" --format gpx --altitude 50 --snapshot 1 -o "$work/p.gpx" || fail "gpx: exit $?"
python3 - "$work/p.gpx" <<'PY' || fail "gpx: not as expected"
import sys, xml.etree.ElementTree as ET
ns = {"g": "http://www.topografix.com/GPX/1/1"}
root = ET.parse(sys.argv[1]).getroot()
routes = root.findall("g:rte", ns)
assert len(routes) == 1, len(routes)
points = routes[0].findall("g:rtept", ns)
assert len(points) == 146, len(points)
assert [p.find("g:name", ns).text for p in points[:2]] == ["#01", "#02"]
assert points[-1].find("g:name", ns).text == "#146"
assert all(p.find("g:ele", ns).text.strip() in ("50", "50.0") for p in points)
first, last = points[0], points[-1]
assert abs(float(first.get("lon")) + 0.002) < 1e-6 and abs(float(first.get("lat")) - 0.013625) < 1e-6
assert abs(float(last.get("lon")) - 0.03125) < 1e-6 and abs(float(last.get("lat")) - 0.015625) < 1e-6
PY

# JSON, one object per point.
tool "${corners[@]}" --format json --speed 4.6 --snapshot 1 >"$work/p.json" || fail "json: exit $?"
python3 - "$work/p.json" <<'PY' || fail "json: not as expected"
import sys, json
points = [json.loads(line) for line in open(sys.argv[1])]
assert len(points) == 146, len(points)
assert [p["point"] for p in points] == list(range(1, 147))
assert {p["speed_code"] for p in points} == {115}
assert [p["snapshot_mode"] for p in points[:9]] == [1, 0, 2, 0, 0, 0, 3, 0, 0]
# Leg 35, the last: B, P2, P1, A at 35 x 9.091e-4 = 0.0318185 east.
assert all(abs(p["longitude"] - 0.0318185) < 1e-6 for p in points[-5:-1])
PY

# A corner may be negative without being taken for an option: swept west.
tool 0,0.015625 0,0 -0.046875,0 -0.046875,0.015625 --interval 200 >"$work/w.skw" || fail "west: exit $?"
[ "$(wc -l <"$work/w.skw")" = 114 ] || fail "west: $(wc -l <"$work/w.skw") lines"

# Into a path file: rows 2..5 replaced by the pattern at row 2, the rest kept.
printf '%s\r\n' "5.000000 5.000000 120 1 150 65535 7" "0.000000 0.015625 9999 0 90 0 1" "0.000000 0.000000 9999 0 90 0 2" \
  "0.031250 0.000000 9999 0 90 0 3" "0.031250 0.015625 9999 0 90 0 4" "6.000000 6.000000 130 0 200 12 8" >"$work/trip.skw"
tool --path "$work/trip.skw" --points 2,3,4,5 -o "$work/new.skw" || fail "path: exit $?"
[ "$(wc -l <"$work/new.skw")" = 148 ] || fail "path: $(wc -l <"$work/new.skw") lines"
head -n 2 "$work/new.skw" | tr -d '\r' | diff - <(printf '%s\n' \
  "5.000000 5.000000 120 1 150 0 7" "-0.002000 0.013625 100 0 90 0 0") >&2 || fail "path: head"
tail -n 2 "$work/new.skw" | tr -d '\r' | diff - <(printf '%s\n' \
  "0.031250 0.015625 100 0 90 0 0" "6.000000 6.000000 130 0 200 12 8") >&2 || fail "path: tail"

# Refused: the reason in English, status 2, no file (nor a temporary one) left.
refused() {
  local why="$1"
  shift
  status=0
  tool "$@" -o "$work/refused/out.skw" 2>"$work/err" || status=$?
  [ "$status" = 2 ] || fail "refused ($why): exit $status"
  grep -qF "$why" "$work/err" || fail "refused: no '$why' in: $(cat "$work/err")"
  [ -z "$(ls -A "$work/refused")" ] || fail "refused ($why): left $(ls -A "$work/refused")"
}
mkdir "$work/refused"
refused "Pattern interval input error, range [1-10000]." "${corners[@]}" --interval 0
refused "Pattern delay input error, range [1-10000]." "${corners[@]}" --delay 10001
refused "The two long side points cannot be equal." 0,0.015625 0,0.015625 0.03125,0 0.03125,0.015625
refused "SPT1 lies within 1 degree" 0,0.015625 0,0 0,-0.03125 0.03125,0.015625
refused "User-define speed input error" "${corners[@]}" --speed 12
refused "Pattern altitude input error" "${corners[@]}" --altitude -1
refused "is no point of" --path "$work/trip.skw" --points 2,3,4,7
refused "unknown option" "${corners[@]}" --frobnicate

# The pair limit and more points than the AP takes: warnings, status 0, written.
status=0
tool "${corners[@]}" --interval 1 -o "$work/long.skw" 2>"$work/err" || status=$?
[ "$status" = 0 ] || fail "limit: exit $status"
grep -qx "tarsel-tool pattern: warning: The path will have 1,418 points; the AP takes at most 255." "$work/err" ||
  fail "limit: no count warning: $(cat "$work/err")"
grep -qx "tarsel-tool pattern: warning: The pattern stops before SPT1." "$work/err" || fail "limit: no SPT1 warning"
[ "$(wc -l <"$work/long.skw")" = 1418 ] || fail "limit: $(wc -l <"$work/long.skw") lines"
echo "pattern tool: ok"
