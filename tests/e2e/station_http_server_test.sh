#!/usr/bin/env bash
# The station's HTTP server: it serves the pages beside the program on the
# address of "Settings"/"HttpServer" while the station runs, and is gone once
# the station has closed; with its port held by another program, the station
# runs all the same.
set -euo pipefail
bin="$TARSEL_BIN_DIR"
home=$(mktemp -d)
holder=
cleanup() {
  [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
# The status line of GET TARGET on loopback PORT, or nothing.
status_of() {
  python3 - "$1" "$2" <<'PY'
import socket, sys
try:
    s = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=3)
    s.sendall(("GET %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n" % sys.argv[2]).encode())
    print(s.recv(4096).split(b"\r\n")[0].decode("utf-8", "replace"))
except OSError:
    pass
PY
}
map_options='[Options]\nMapStreetTiles=http://127.0.0.1:9/{z}/{x}/{y}.png\nMapSatelliteTiles=http://127.0.0.1:9/{z}/{y}/{x}.jpg\nMapGeocoder=http://127.0.0.1:9/?q={q}\n'

port=$(free_port)
printf "$map_options[Settings]\nHttpServer=127.0.0.1:$port\n" >"$home/Tarsel.ini"
"$bin/tarsel" --home "$home" 2>/dev/null &
pid=$!
served=
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || fail "the station exited early"
  served=$(status_of "$port" /MAPS.HTM)
  [ -z "$served" ] || break
  sleep 0.1
done
[ "$served" = "HTTP/1.1 200 OK" ] || fail "GET /MAPS.HTM answered '$served'"
kill -TERM "$pid"
wait "$pid" || fail "the station exited with $? after SIGTERM"
[ -z "$(status_of "$port" /maps.htm)" ] || fail "the server still answers after the station closed"

# Another program holds the port: the station starts and runs without its server.
python3 -c 'import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(); time.sleep(60)' "$port" &
holder=$!
sleep 0.5
"$bin/tarsel" --home "$home" 2>/dev/null &
pid=$!
for _ in $(seq 1 30); do
  kill -0 "$pid" 2>/dev/null || fail "the station exited while its port was held"
  sleep 0.1
done
kill -TERM "$pid"
wait "$pid" || fail "the station exited with $? after SIGTERM with its port held"
echo ok
