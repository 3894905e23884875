#!/usr/bin/env bash
# The station's command line: registration switches end at once with status 0 and
# no window; --home keeps the settings file there; a signal closes the station
# through its normal close, which writes the placement.
set -euo pipefail
bin="$TARSEL_BIN_DIR"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for edition in tarsel tarsel-zh; do
  for switch in -RegServer /regserver -UNREGSERVER /UnRegServer; do
    # No display at all: the switch must end the program before any window.
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$bin/$edition" "$switch" --home "$home") ||
      fail "$edition $switch exited with $?"
    [[ "$out" == *"register"* ]] || fail "$edition $switch printed '$out'"
  done
done
[ ! -e "$home/Tarsel.ini" ] || fail "a registration switch touched the settings file"

# Whole outputs, not pipes: grep -q stops reading early, and under pipefail the
# writer's broken pipe would fail the check.
grep -q '^tarsel [0-9]' <<<"$("$bin/tarsel" --version)" || fail "--version"
grep -q -- '--home' <<<"$("$bin/tarsel" --help)" || fail "--help"
if "$bin/tarsel" --bogus 2>/dev/null; then fail "an unknown option was accepted"; fi

# The map pages reach nothing beyond loopback: every address they may use is refused.
map_options='[Options]\nMapStreetTiles=http://127.0.0.1:9/{z}/{x}/{y}.png\nMapSatelliteTiles=http://127.0.0.1:9/{z}/{y}/{x}.jpg\nMapGeocoder=http://127.0.0.1:9/?q={q}\n'
printf "$map_options" >"$home/Tarsel.ini"

# A run under --home, ended by SIGTERM, leaves the placement for a maximised start.
"$bin/tarsel" --home "$home" &
pid=$!
# The window is up once the event loop runs; give it two seconds.
for _ in $(seq 1 20); do
  kill -0 "$pid" 2>/dev/null || fail "the station exited early"
  sleep 0.1
done
kill -TERM "$pid"
wait "$pid" || fail "the station exited with $? after SIGTERM"
grep -q '^Position=PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP' "$home/Tarsel.ini" || fail "no maximised placement written"
# A demo flight ended by SIGTERM: every frame shown is in one time-named recording
# of whole status frames, the last ones drained before the station ended.
demo_home=$(mktemp -d)
trap 'rm -rf "$home" "$demo_home"' EXIT
printf "$map_options" >"$demo_home/Tarsel.ini"
"$bin/tarsel" --home "$demo_home" --demo 2>/dev/null &
pid=$!
# At least two seconds of flight, and a recording begun (ten seconds at most).
for tick in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || fail "the demo station exited early"
  sleep 0.1
  if ((tick >= 20)) && compgen -G "$demo_home/Hj/*.hj" >/dev/null; then break; fi
done
kill -TERM "$pid"
wait "$pid" || fail "the demo station exited with $? after SIGTERM"
recordings=("$demo_home"/Hj/*)
[ "${#recordings[@]}" -eq 1 ] || fail "expected one recording, found: ${recordings[*]}"
[[ "$(basename "${recordings[0]}")" =~ ^[0-9]{14}\.hj$ ]] || fail "recording named ${recordings[0]}"
size=$(stat -c %s "${recordings[0]}")
[ "$size" -gt 0 ] && [ $((size % 99)) -eq 0 ] || fail "recording of $size bytes"
[ "$(head -c 4 "${recordings[0]}")" = '$STP' ] || fail "recording does not start with a status frame"
info=$("$bin/tarsel-tool" info "${recordings[0]}")
grep -q "^records: *$((size / 99))$" <<<"$info" || fail "tarsel-tool info: $info"
grep -q "(0 not status frames," <<<"$info" || fail "recorded frames that are not whole status frames: $info"
echo "command line: ok"
