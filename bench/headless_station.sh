# Sourced by the station scripts run by hand: a private X display, a scratch
# home folder, both gone at exit, and the CPU ticks a process has used.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
home=$(mktemp -d)
cleanup() { kill $xvfb 2>/dev/null || true; rm -rf "$home"; }
trap cleanup EXIT
export DISPLAY=$display
sleep 1
ticks=$(getconf CLK_TCK)

# User + system time of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
