#!/usr/bin/env bash
# Start-up and shut-down of the emulator: time from process start to
# "********** Start ***********", time from SIGTERM to exit (medians over RUNS
# runs), peak resident memory after one second idle in the run mode and the CPU
# time of that second (IDLE_SECONDS to measure longer).
# Usage: bench/startup_time.sh [runs]   (builds build/release when needed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-9}
build="$root/build/release"
if [[ ! -x "$build/bin/emulator" || -n "${REBUILD:-}" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTQX_TESTS=OFF -DTQX_BENCH=OFF >/dev/null
  cmake --build "$build" --target emulator >/dev/null
fi
cd "$build/bin"
export TQX_REGISTRY_FILE="${TQX_REGISTRY_FILE:-$build/bench.registry}"
export TQX_TRACE="SYM=4"

now_us() { echo $(( $(date +%s%N) / 1000 )); }
# Nanoseconds on a CPU of all threads of a process.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s}'; }
# Times all threads of a process were put on a CPU (its wake-ups).
wakeups() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $3} END {printf "%d", s}'; }
idle=${IDLE_SECONDS:-1}
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

# The peer of the idle figures: a small event-driven program whose tick thread
# wakes a worker every 10 ms.
peer="$build/idle_peer"
[[ $peer -nt $root/bench/idle_peer.c ]] || cc -O2 -pthread -o "$peer" "$root/bench/idle_peer.c"

starts=(); stops=(); peaks=(); idles=(); anons=(); wakes=()
for ((i = 1; i <= runs; i++)); do
  t0=$(now_us)
  coproc EMU { exec ./emulator; }
  pid=$EMU_PID
  started=""
  while IFS= read -r -t 30 line <&"${EMU[0]}"; do
    if [[ $line == *"********** Start ***********"* ]]; then started=$(now_us); break; fi
  done
  if [[ -z $started ]]; then echo "run $i: no start banner" >&2; kill -KILL "$pid" 2>/dev/null; exit 1; fi
  # The few records written after the banner fit in the pipe: nothing to drain.
  # The CPU time all threads take while idle in the run mode (emulated time ticking).
  cpu0=$(cpu_ns "$pid"); n0=$(wakeups "$pid"); w0=$(now_us)
  sleep "$idle"
  cpu1=$(cpu_ns "$pid"); n1=$(wakeups "$pid"); w1=$(now_us)
  idles+=($(( (cpu1 - cpu0) / (w1 - w0) )))
  wakes+=($(( (n1 - n0) * 1000000 / (w1 - w0) )))
  anons+=($(awk '/RssAnon/ {print $2}' "/proc/$pid/status"))
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  t1=$(now_us)
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  t2=$(now_us)
  if [[ $status -ne 0 ]]; then echo "run $i: exit status $status" >&2; exit 1; fi
  starts+=($(( (started - t0) / 1000 ))); stops+=($(( (t2 - t1) / 1000 ))); peaks+=("$peak")
done
"$peer" &
ppid=$!
sleep 0.2
pc0=$(cpu_ns "$ppid"); pn0=$(wakeups "$ppid"); pw0=$(now_us)
sleep "$idle"
pc1=$(cpu_ns "$ppid"); pn1=$(wakeups "$ppid"); pw1=$(now_us)
kill "$ppid"; wait "$ppid" 2>/dev/null || true
echo "cores: $(nproc), runs: $runs"
echo "start to '********** Start ***********': median $(printf '%s\n' "${starts[@]}" | median) ms (runs: ${starts[*]})"
echo "SIGTERM to exit: median $(printf '%s\n' "${stops[@]}" | median) ms (runs: ${stops[*]})"
echo "peak resident memory idle in run mode: median $(printf '%s\n' "${peaks[@]}" | median) kB"
echo "anonymous resident memory idle in run mode: median $(printf '%s\n' "${anons[@]}" | median) kB"
echo "wake-ups idle in run mode: median $(printf '%s\n' "${wakes[@]}" | median) per second (runs: ${wakes[*]})"
echo "CPU idle in run mode over ${idle} s: median $(printf '%s\n' "${idles[@]}" | median) per mille of one core (runs: ${idles[*]})"
echo "peer, an event-driven program with a 10 ms tick, over ${idle} s: $(( (pc1 - pc0) / (pw1 - pw0) )) per mille of one core, $(( (pn1 - pn0) * 1000000 / (pw1 - pw0) )) wake-ups per second"
