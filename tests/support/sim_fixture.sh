# Sourced by the end-to-end scripts: a scratch folder, tarsel-sim in the
# background (its log in $work/sim.log), a free loopback port, and the path
# files the path transfer scripts send.
bin="$TARSEL_BIN_DIR"
work=$(mktemp -d)
sim_pid=""
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# tarsel-sim with the given options in the background; waits for its ready line.
# The previous run's ready file goes first: the shell truncates it only once the
# background child runs, so a stale line could otherwise pass for this one.
start_sim() {
  rm -f "$work/ready"
  "$bin/tarsel-sim" --rate 20 --log "$work/sim.log" "$@" >"$work/ready" &
  sim_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$work/ready" ] && return 0
    kill -0 "$sim_pid" 2>/dev/null || fail "tarsel-sim exited early"
    sleep 0.05
  done
  fail "tarsel-sim never got ready"
}
stop_sim() {
  kill -INT "$sim_pid" 2>/dev/null || true
  wait "$sim_pid" || true
  sim_pid=""
}
# make_path N FILE [ALT7]: N points eastwards, altitudes 101, 102, ...; point 7
# at altitude ALT7 when given.
make_path() {
  awk -v n="$1" -v seventh="${3:-}" 'BEGIN {
    for (i = 1; i <= n; i++) {
      alt = (i == 7 && seventh != "") ? seventh : 100 + i
      printf "%.6f 22.541667 %d 0 90 %d 0\r\n", 113.9625 + i * 0.001, alt, i % 3
    }
  }' >"$2"
}
# A UDP port on loopback that nothing holds at the moment.
free_port() {
  python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
# The port tarsel-sim --udp --listen 127.0.0.1:0 reports in its ready line.
sim_udp_port() {
  sed -n 's/^tarsel-sim ready: udp listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$work/ready"
}
