#!/usr/bin/env bash
# Requests per second of the station's HTTP server (tarsel-tool serve) against
# nginx on the same small files, on loopback, with the same wrk load: a 1 KiB
# script, a 4 KiB page and a 20 KiB image, each on 32 kept connections, then a
# pass that closes every connection after its answer (no goal there). The goal
# is at least half of nginx's rate on each file with kept connections. nginx
# runs from its own configuration in a scratch folder, in the foreground, and
# is stopped by its PID; the system's nginx service is never touched. Run by hand:
#   bench/http_server.sh [BIN_DIR] [SECONDS]
set -euo pipefail
bin=${1:-build/release/bin}
secs=${2:-15}
tool="$bin/tarsel-tool"
[ -x "$tool" ] || { echo "no $tool: build it first (cmake --build --preset release --target tarsel-tool)" >&2; exit 2; }

missing=()
command -v wrk >/dev/null || missing+=(wrk)
[ -x /usr/sbin/nginx ] || missing+=(nginx-light)
if ((${#missing[@]})); then
  sudo=
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

root="$work/root"
mkdir -p "$root" "$work/nginx"
head -c 1024 /dev/urandom | base64 -w0 | head -c 1024 >"$root/small.js"
head -c 4096 /dev/urandom | base64 -w0 | head -c 4096 >"$root/page.html"
head -c 20480 /dev/urandom >"$root/image.png"
files=(small.js page.html image.png)

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
wait_port() {
  local i
  for i in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
    sleep 0.1
  done
  echo "nothing listens on $1" >&2
  exit 1
}

tarsel_port=$(free_port)
"$tool" serve --root "$root" --listen "127.0.0.1:$tarsel_port" >"$work/serve.out" &
pids+=($!)

nginx_port=$(free_port)
cat >"$work/nginx.conf" <<CONF
worker_processes 1;
daemon off;
master_process on;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  sendfile on;
  keepalive_requests 1000000;
  types { text/html html; text/javascript js; image/png png; }
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  server {
    listen 127.0.0.1:$nginx_port;
    root $root;
  }
}
CONF
/usr/sbin/nginx -p "$work/nginx" -c "$work/nginx.conf" &
pids+=($!)
wait_port "$tarsel_port"
wait_port "$nginx_port"

rate() { # PORT FILE [wrk options]
  local port=$1 file=$2
  shift 2
  wrk -t1 -c32 -d"${secs}s" "$@" "http://127.0.0.1:$port/$file" | awk '/^Requests\/sec/ { print $2 }'
}

status=0
report() { # LABEL FILE [wrk options]
  local label=$1 file=$2 ours theirs ratio
  shift 2
  ours=$(rate "$tarsel_port" "$file" "$@")
  theirs=$(rate "$nginx_port" "$file" "$@")
  ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')
  printf '%-11s %-10s %12s %12s %7s\n' "$label" "$file" "$ours" "$theirs" "$ratio"
  echo "$ratio"
}

printf '%-11s %-10s %12s %12s %7s\n' pass file "tarsel req/s" "nginx req/s" ratio
for f in "${files[@]}"; do
  out=$(report keep-alive "$f")
  head -1 <<<"$out"
  ratio=$(tail -1 <<<"$out")
  awk -v r="$ratio" 'BEGIN { exit !(r >= 0.5) }' || { echo "  below half of nginx's rate" >&2; status=1; }
done
for f in "${files[@]}"; do
  out=$(report close "$f" -H "Connection: close")
  head -1 <<<"$out"
done
exit $status
