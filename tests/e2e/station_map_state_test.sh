#!/usr/bin/env bash
# The map state an operator leaves behind: stored placemarks read at start, the
# switch to the offline pages, one placemark flagged on the map and named in
# the dialog (keys typed by xdotool), and an address found twice. After the
# station closed, the settings hold every placemark and the address exactly
# once. The station runs from a program folder of its own whose offline Earth
# page also reports the address. Needs Xvfb and xdotool; skipped without them.
set -euo pipefail
bin="$TARSEL_BIN_DIR"
skip=77
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "no $tool here: skipped"; exit $skip; }
done
if [[ ${TARSEL_E2E_DISPLAY:-} != 1 ]]; then
  exec env TARSEL_E2E_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x860x24" bash "$0" "$@"
fi
unset QT_QPA_PLATFORM  # a real display, for xdotool
export QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
fail() { echo "FAIL: $*" >&2; exit 1; }

prog=$(mktemp -d)
home=$(mktemp -d)
station=
cleanup() {
  [[ -z $station ]] || kill -KILL "$station" 2>/dev/null || true
  rm -rf "$prog" "$home"
}
trap cleanup EXIT

cp "$bin/tarsel" "$prog/"
cp -r "$bin/html" "$bin/OffLine" "$prog/"
# The offline Earth page, ready, reports one address twice, a second apart.
sed -i 's#</body>#<script>\
setTimeout(function () { location.href = "app:8001;Lake%2C%20north,22.7,114.05,"; }, 1500);\
setTimeout(function () { location.href = "app:8001;Lake%2C%20north,22.7,114.05,"; }, 2500);\
</script>\n</body>#' "$prog/OffLine/earth.htm"

stored='22.62,113.83,11,0,0,0,0,```Home field~`~22.50,114.10,11,0,0,0,0,```Ridge~`~'
cat >"$home/Tarsel.ini" <<INI
[Options]
MapStreetTiles=http://127.0.0.1:9/{z}/{x}/{y}.png
MapSatelliteTiles=http://127.0.0.1:9/{z}/{y}/{x}.jpg
MapGeocoder=http://127.0.0.1:9/?q={q}
LastMap=2001;22.55,113.95,11,0,0,0,0,
PlaceMark=$stored
INI

"$prog/tarsel" --home "$home" >"$home/station.log" 2>&1 &
station=$!
window=
for _ in $(seq 1 100); do
  window=$(xdotool search --name "Verra GCS" 2>/dev/null | head -n 1) && [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || fail "no station window"
xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" 1280 860
# The online page's tiles are refused: after its five seconds the offline pages.
for _ in $(seq 1 200); do
  xdotool search --name "\[OffLine\]" >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --name "\[OffLine\]" >/dev/null 2>&1 || fail "the station did not switch to the offline pages"
sleep 4  # the offline page up and its two reports sent

# "Flag a Point" (toolbar position 7, behind the reset button and its separator),
# a click on the map, the name typed.
xdotool mousemove 157 33 click 1
sleep 0.5
xdotool mousemove 600 420 click 1
dialog=
for _ in $(seq 1 50); do
  dialog=$(xdotool search --name "^PlaceMark$" 2>/dev/null | head -n 1) && [[ -n $dialog ]] && break
  sleep 0.1
done
[[ -n $dialog ]] || fail "the placemark dialog did not open"
# The dialog's window is found before it is mapped; focusing it then fails
# with BadMatch, so try until it takes the focus.
focused=
for _ in $(seq 1 50); do
  xdotool windowfocus --sync "$dialog" 2>/dev/null && focused=1 && break
  sleep 0.1
done
[[ -n $focused ]] || fail "the placemark dialog never took the focus"
xdotool type --delay 30 "Ridge 2"
xdotool key Return
sleep 1

kill -TERM "$station"
wait "$station" || fail "the station exited with $? after SIGTERM"
station=

value() { grep -a "^$1=" "$home/Tarsel.ini" | cut -d= -f2-; }
placemarks=$(value PlaceMark)
added=${placemarks#"$stored"}
flagged='^-?[0-9.]+,-?[0-9.]+,[0-9]+,0,0,0,0,```Ridge 2~`~$'
[[ $placemarks == "$stored"* && $added =~ $flagged ]] || fail "PlaceMark is '$placemarks'"
[[ -z $(value PlaceMarkMaps) ]] || fail "PlaceMarkMaps was written: '$(value PlaceMarkMaps)'"
addresses=$(value AddressName)
[[ $addresses == 'Lake%2C north,22.7,114.05,~`~' ]] || fail "AddressName is '$addresses'"
echo "map state after close: 3 placemarks, 1 address, ok"
