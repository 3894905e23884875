#!/usr/bin/env bash
# The recording folder on a small disk that fills up during a flight: the station
# keeps the shown records waiting and, once space returns, writes every one of
# them, whole, in order and once. The disk is a tmpfs of our own, mounted in a
# user and mount namespace; where the system allows none, the test is skipped.
set -euo pipefail
bin="$TARSEL_BIN_DIR"
skip=77
if [[ ${TARSEL_E2E_NAMESPACE:-} != 1 ]]; then
  if ! unshare --user --map-root-user --mount true 2>/dev/null; then
    echo "no user and mount namespace here: skipped"
    exit $skip
  fi
  exec env TARSEL_E2E_NAMESPACE=1 unshare --user --map-root-user --mount bash "$0" "$@"
fi
fail() { echo "FAIL: $*" >&2; exit 1; }

home=$(mktemp -d)
station=
sim=
cleanup() {
  [[ -z $station ]] || kill -KILL "$station" 2>/dev/null || true
  [[ -z $sim ]] || kill -TERM "$sim" 2>/dev/null || true
  umount "$home/Hj" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
mkdir "$home/Hj"
mount -t tmpfs -o size=64k tmpfs "$home/Hj" || { echo "no tmpfs mount here: skipped"; exit $skip; }
# Full: the filler takes every block; files can still be created, not written.
head -c 1M /dev/zero >"$home/Hj/filler" 2>/dev/null || true

sim_port=$((20000 + RANDOM % 20000))
station_port=$((sim_port + 1))
printf '[Settings]\nWifiPeer=127.0.0.1:%d\nWifiLocalPort=%d\n' "$sim_port" "$station_port" >"$home/Tarsel.ini"
# The map pages reach nothing beyond loopback: every address they may use is refused.
printf '[Options]\nMapStreetTiles=http://127.0.0.1:9/{z}/{x}/{y}.png\nMapSatelliteTiles=http://127.0.0.1:9/{z}/{y}/{x}.jpg\nMapGeocoder=http://127.0.0.1:9/?q={q}\n' >>"$home/Tarsel.ini"
"$bin/tarsel" --home "$home" --connect wifi >/dev/null 2>&1 &
station=$!
sleep 2  # the window up and the link open before the first frame is sent

# A flight of a known number of frames; the station shows every one of them.
"$bin/tarsel-sim" --udp --listen "127.0.0.1:$sim_port" --station "127.0.0.1:$station_port" --rate 20 \
  --duration 6 --log "$home/sim.log" >/dev/null 2>&1 &
sim=$!

# Three seconds shown while nothing can be written.
sleep 3
kill -0 "$station" 2>/dev/null || fail "the station ended while the disk was full"
recording=$(find "$home/Hj" -name '*.hj' | head -n 1)
[[ -n $recording ]] || fail "no recording file was begun"
[[ $(stat -c %s "$recording") -eq 0 ]] || fail "a full disk took part of the recording"

# Space returns during the flight.
rm "$home/Hj/filler"
wait "$sim" || fail "the simulator exited with $?"
sim=
sent=$(grep -c '"dir":"tx","tag":"$STP"' "$home/sim.log")
for _ in $(seq 1 50); do
  (($(stat -c %s "$recording") >= sent * 99)) && break
  sleep 0.1
done
kill -TERM "$station"
wait "$station" || fail "the station exited with $? after SIGTERM"
station=

size=$(stat -c %s "$recording")
((size % 99 == 0)) || fail "recording of $size bytes: a record was cut"
records=$((size / 99))
((records == sent)) || fail "$records records for $sent status frames sent: lost or written twice"
info=$("$bin/tarsel-tool" info "$recording")
grep -q "(0 not status frames," <<<"$info" || fail "recorded frames that are not whole status frames: $info"
# In flight order: the frame's date and time (bytes 25 to 30) never go back.
times=$(od -An -v -tx1 -w99 "$recording" | cut -c76-93)
sort -c <<<"$times" || fail "records out of order"
echo "recording on a full disk: $records of $sent frames, ok"
