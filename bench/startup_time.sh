#!/usr/bin/env bash
# Start-up and shut-down of the emulator: time from process start to
# "********** Start ***********" on a fresh working folder (as the build
# assembles it, before any start) and on a second start of the same folder,
# time from SIGTERM to exit (medians over RUNS pairs of starts), peak resident
# memory after one second idle in the run mode and the CPU time of that second
# (IDLE_SECONDS to measure longer), both taken on the second starts.
# Each pair runs in a sandbox beside the build: a hard link to the program, a
# copy of a freshly assembled "AppData", its own registry file and common data
# folder. The stop's limit is the delays of the end of the run, 5 ms for each
# runner the start created and the 500 ms pause after the last, plus 40 ms.
# KEEP=<folder> keeps a copy of the working folder as the first fresh start
# left it (to compare what a start writes). LOAD=<n> runs n threads that spin
# on the same cores meanwhile (bench/spin_load.c): the stop on busy cores.
# BUILD=<folder> measures the release build there (an older code's, say).
# Usage: bench/startup_time.sh [runs]   (builds build/release when needed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/support/emulator.sh"
runs=${1:-9}
build="${BUILD:-$root/build/release}"
if [[ ! -x "$build/bin/emulator" || -n "${REBUILD:-}" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTQX_TESTS=OFF -DTQX_BENCH=OFF >/dev/null
  cmake --build "$build" --target emulator >/dev/null
fi

# A fresh working folder, assembled from the sources the build assembles the one
# beside the program from (the generated files are built with the program).
fresh="$build/startbench/fresh/AppData"
rm -rf "$build/startbench"
mkdir -p "$build/startbench"
IFS=';' read -r -a sources <<<"$(sed -n 's/^TQX_APPDATA_SOURCES:INTERNAL=//p' "$build/CMakeCache.txt")"
cmake "${sources[@]}" -DDST="$fresh" -P "$root/tools/assemble_appdata.cmake" >/dev/null
box="$build/startbench/box"
mkdir -p "$box"
ln "$build/bin/emulator" "$box/emulator" 2>/dev/null || cp "$build/bin/emulator" "$box/emulator"
export TQX_REGISTRY_FILE="$box/registry"
export TQX_COMMON_DATA_DIR="$box/common"
export TQX_TRACE="SYM=4"

# The wall clock in microseconds into the variable named, read by the shell itself: a
# command substitution would fork (and "date" exec) inside the interval it measures.
stamp() { printf -v "$1" '%s' "${EPOCHREALTIME/[.,]/}"; }
# Nanoseconds on a CPU of all threads of a process.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s}'; }
# Times the threads of a process left a sleep (their voluntary switches; the
# preemptions of a running thread are no wake-ups).
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary/ {s += $2} END {printf "%d", s}'; }
idle=${IDLE_SECONDS:-1}
spread() { sort -n | awk 'NR == 1 {lo = $1} {hi = $1} END {print lo "-" hi}'; }

# The peer of the idle figures: a small event-driven program whose tick thread
# wakes a worker every 10 ms.
peer="$build/idle_peer"
[[ $peer -nt $root/bench/idle_peer.c ]] || cc -O2 -pthread -o "$peer" "$root/bench/idle_peer.c"

load=${LOAD:-0}
if ((load > 0)); then
  spinner="$build/spin_load"
  [[ $spinner -nt $root/bench/spin_load.c ]] || cc -O2 -pthread -o "$spinner" "$root/bench/spin_load.c"
  "$spinner" "$load" &
  spin_pid=$!
  trap 'kill "$spin_pid" 2>/dev/null' EXIT
fi

fresh_starts=(); starts=(); stops=(); fresh_stops=(); second_stops=(); peaks=(); idles=(); anons=(); wakes=(); runners=0
# One start of the sandbox's program; measure (0 or 1) takes the idle figures.
start_once() {
  local kind=$1 measure=$2 t0 started="" line cpu0 n0 w0 cpu1 n1 w1 t1 t2 status pid created=0
  stamp t0
  coproc EMU { cd "$box" && exec ./emulator; }
  pid=$EMU_PID
  while IFS= read -r -t 30 line <&"${EMU[0]}"; do
    if [[ $line == *"********** Start ***********"* ]]; then stamp started; break; fi
    [[ $line == *"->doCreateSubSystem()"* ]] && created=$((created + 1))
  done
  if [[ -z $started ]]; then echo "run $i ($kind): no start banner" >&2; kill -KILL "$pid" 2>/dev/null; exit 1; fi
  runners=$created
  # The few records written after the banner fit in the pipe: nothing to drain.
  if ((measure)); then
    # The CPU time all threads take while idle in the run mode (emulated time ticking).
    cpu0=$(cpu_ns "$pid"); n0=$(wakeups "$pid"); stamp w0
    sleep "$idle"
    cpu1=$(cpu_ns "$pid"); n1=$(wakeups "$pid"); stamp w1
    idles+=($(( (cpu1 - cpu0) / (w1 - w0) )))
    wakes+=($(( (n1 - n0) * 1000000 / (w1 - w0) )))
    anons+=($(awk '/RssAnon/ {print $2}' "/proc/$pid/status"))
    peaks+=($(awk '/VmHWM/ {print $2}' "/proc/$pid/status"))
  fi
  stamp t1
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  stamp t2
  if [[ $status -ne 0 ]]; then echo "run $i ($kind): exit status $status" >&2; exit 1; fi
  if [[ $kind == fresh ]]; then fresh_starts+=($(( (started - t0) / 1000 ))); else starts+=($(( (started - t0) / 1000 ))); fi
  stops+=($(( (t2 - t1) / 1000 )))
  if [[ $kind == fresh ]]; then fresh_stops+=($(( (t2 - t1) / 1000 ))); else second_stops+=($(( (t2 - t1) / 1000 ))); fi
}

for ((i = 1; i <= runs; i++)); do
  rm -rf "$box/AppData" "$box/registry" "$box/common"
  cp -a "$fresh" "$box/AppData"
  mkdir -p "$box/common"
  start_once fresh 0
  if ((i == 1)) && [[ -n ${KEEP:-} ]]; then rm -rf "$KEEP"; cp -a "$box/AppData" "$KEEP"; fi
  start_once second 1
done
if ((load > 0)); then kill "$spin_pid"; wait "$spin_pid" 2>/dev/null || true; trap - EXIT; fi
"$peer" &
ppid=$!
sleep 0.2
pc0=$(cpu_ns "$ppid"); pn0=$(wakeups "$ppid"); stamp pw0
sleep "$idle"
pc1=$(cpu_ns "$ppid"); pn1=$(wakeups "$ppid"); stamp pw1
kill "$ppid"; wait "$ppid" 2>/dev/null || true
rm -rf "$build/startbench"
echo "cores: $(nproc), runs: $runs, spinning threads beside: $load"
echo "fresh start to '********** Start ***********': median $(printf '%s\n' "${fresh_starts[@]}" | median) ms, spread $(printf '%s\n' "${fresh_starts[@]}" | spread) (runs: ${fresh_starts[*]})"
echo "second start to '********** Start ***********': median $(printf '%s\n' "${starts[@]}" | median) ms, spread $(printf '%s\n' "${starts[@]}" | spread) (runs: ${starts[*]})"
fresh_median=$(printf '%s\n' "${fresh_starts[@]}" | median)
echo "goal: a fresh start to '********** Start ***********' within 150 ms: $(awk -v m="$fresh_median" 'BEGIN {print (m <= 150 ? "met" : "not met")}') (median $fresh_median ms)"
echo "SIGTERM to exit: median $(printf '%s\n' "${stops[@]}" | median) ms (runs: ${stops[*]});" \
  "limit $((runners * 5 + 500 + 40)) ms ($runners runners x 5 ms + 500 ms pause + 40 ms)"
# A fresh start is stopped right after its banner, while the screen still draws its start; a
# second start after the idle second.
echo "  after the banner of a fresh start: median $(printf '%s\n' "${fresh_stops[@]}" | median) ms;" \
  "after ${idle} s idle: median $(printf '%s\n' "${second_stops[@]}" | median) ms"
echo "peak resident memory idle in run mode: median $(printf '%s\n' "${peaks[@]}" | median) kB"
echo "anonymous resident memory idle in run mode: median $(printf '%s\n' "${anons[@]}" | median) kB"
echo "wake-ups idle in run mode: median $(printf '%s\n' "${wakes[@]}" | median) per second (runs: ${wakes[*]})"
echo "CPU idle in run mode over ${idle} s: median $(printf '%s\n' "${idles[@]}" | median) per mille of one core (runs: ${idles[*]})"
echo "peer, an event-driven program with a 10 ms tick, over ${idle} s: $(( (pc1 - pc0) / (pw1 - pw0) )) per mille of one core, $(( (pn1 - pn0) * 1000000 / (pw1 - pw0) )) wake-ups per second"
