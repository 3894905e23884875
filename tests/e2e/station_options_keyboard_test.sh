#!/usr/bin/env bash
# The options sheet by keyboard alone: Alt+T and O open it on its first page,
# Ctrl+Tab changes page, a refused "Default ALT" writes nothing and keeps the
# focus with its text selected, typing and Enter confirm it, and "Config"
# (Tab, Space, then its own fields) stores the line settings at once. The
# settings file is checked after each step. TARSEL_SHOTS=DIR keeps a
# screenshot of every step. Needs Xvfb and xdotool; skipped without them.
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

home=$(mktemp -d)
station=
cleanup() {
  [[ -z $station ]] || kill -KILL "$station" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT

# No tiles from anywhere but loopback; a stored port that is not plugged in.
printf '%s\r\n' '[Settings]' 'COMPORT=ttyUSB7' '[Options]' 'Map=earth' 'HAND=2' \
  'MapStreetTiles=http://127.0.0.1:9/{z}/{x}/{y}.png' 'MapSatelliteTiles=http://127.0.0.1:9/{z}/{y}/{x}.jpg' \
  '[WayPoint]' 'Speed=2000' 'ZhiShiShiJian=77' >"$home/Tarsel.ini"
cp "$home/Tarsel.ini" "$home/before.ini"

shot() {
  [[ -z ${TARSEL_SHOTS:-} ]] && return
  sleep 0.5
  import -window root "$TARSEL_SHOTS/$1.png"
}
waitFor() {  # a visible window with this exact name, given time to take the focus
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && sleep 1 && return 0
    sleep 0.1
  done
  return 1
}
gone() {
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

"$bin/tarsel" --home "$home" >"$home/station.log" 2>&1 &
station=$!
window=
for _ in $(seq 1 100); do
  window=$(xdotool search --onlyvisible --name "Verra GCS" 2>/dev/null | head -n 1) && [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || fail "no station window"
sleep 3
# Without a window manager nobody hands the focus back when a dialog closes.
focusStation() { xdotool windowfocus --sync "$window"; sleep 0.3; }
focusStation

xdotool key alt+t
sleep 0.5
shot tools_menu
xdotool key o
waitFor Options || fail "Alt+T, O did not open the options sheet"
shot com_page
xdotool key ctrl+Tab
shot parameter_page
xdotool key ctrl+a
xdotool type 4
xdotool key Return
sleep 1
shot refused
cmp -s "$home/before.ini" "$home/Tarsel.ini" || fail "a refused value changed the settings file"
xdotool key Return  # the message's OK; the field keeps the focus, its text selected
sleep 0.5
xdotool type 250
xdotool key ctrl+Tab
shot wifi_page
xdotool key ctrl+Tab
shot back_to_com_page
xdotool key Return
gone Options || fail "Enter did not close the sheet"
grep -q '^Altitude=250' "$home/Tarsel.ini" || fail "the typed altitude was not written"
grep -q '^ZhiShiShiJian=0' "$home/Tarsel.ini" || fail "the guide time was not written as 0"
for kept in COMPORT=ttyUSB7 Map=earth HAND=2 Speed=2000; do
  grep -q "^$kept" "$home/Tarsel.ini" || fail "$kept did not stay"
done
grep -q '^WifiPeer\|^WifiLocalPort\|^COMCONF' "$home/Tarsel.ini" && fail "an untouched setting was written"

# "Config" needs a port the system lists.
if compgen -G "/sys/class/tty/*/device" >/dev/null; then
  focusStation
  xdotool key alt+t
  sleep 0.5
  xdotool key o
  waitFor Options || fail "the sheet did not open again"
  xdotool key Tab
  xdotool key space  # "Config"
  sleep 1
  shot config
  xdotool key Tab
  xdotool key Up  # data bits 8 -> 7
  shot config_edited
  xdotool key Return
  sleep 0.5
  xdotool key Escape  # the sheet's Cancel keeps what "Config" stored
  gone Options || fail "Escape did not close the sheet"
  # Byte 26 of the record (the data bits) is 7: letters 53 and 54 are "HA".
  comconf=$(sed -n 's/^COMCONF=\(.*\)\r$/\1/p' "$home/Tarsel.ini")
  [[ ${#comconf} == 104 ]] || fail "COMCONF not stored whole: '$comconf'"
  [[ ${comconf:52:2} == HA ]] || fail "the data bits were not stored: '$comconf'"
else
  echo "no serial port listed here: Config not tried"
fi
echo PASS
