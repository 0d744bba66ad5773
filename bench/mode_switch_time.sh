#!/usr/bin/env bash
# The running program's UI thread (WinThread) per change of screen, as a host tool changes the run
# mode on the host channel (scripts/hostscript.py): its CPU time for a visit of the service screen
# from the sewing screen, and for the return to the sewing screen (the sewing tree built again from
# the tables, its first picture), each over the script and SETTLE seconds after it (default 1),
# less the thread's CPU time at rest on the sewing screen over as long (its blinking decks).
# Medians over RUNS visits of one start, the program pinned to two cores.
# Usage: bench/mode_switch_time.sh [runs]   (builds build/release when needed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/support/emulator.sh"
runs=${1:-5}
settle=${SETTLE:-1}
build="${BUILD:-$root/build/release}"
if [[ ! -x "$build/bin/emulator" || -n "${REBUILD:-}" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target emulator >/dev/null
fi
work=$(mktemp -d)
pid=""
trap 'if [[ -n $pid ]]; then kill -KILL "$pid" 2>/dev/null; fi; rm -rf "$work"' EXIT
export TQX_REGISTRY_FILE="$work/bench.registry" TQX_TRACE="SYM=4"
port=$(free_port)
export TQX_HOST_ADDRESS="127.0.0.1:$port"
cores=$(nproc)
pinned=${PIN:-$((cores > 2 ? cores - 2 : 0)),$((cores > 1 ? cores - 1 : 0))}

# WinThread's CPU time in nanoseconds.
ui_ns() { thread_ns "$1" WinThread; }
now_s() { date +%s.%N; }
to() { python3 "$root/scripts/hostscript.py" "$port" "$1" "$2" || { echo "$1/$2 not reached" >&2; exit 1; }; }

cd "$build/bin"
coproc EMU { exec taskset -c "$pinned" ./emulator; }
pid=$EMU_PID
await_start || { echo "no start banner" >&2; exit 1; }
drain_output
sleep 3  # the start's slide and pictures settle
visits=(); returns=()
for ((i = 1; i <= runs; i++)); do
  r0=$(ui_ns "$pid"); t0=$(now_s); sleep "$settle"; r1=$(ui_ns "$pid"); t1=$(now_s)
  rest=$(awk -v c="$((r1 - r0))" -v t="$(echo "$t1 - $t0" | bc)" 'BEGIN {print c / t}')  # ns a second
  a0=$(ui_ns "$pid"); s0=$(now_s); to Service Default; sleep "$settle"; a1=$(ui_ns "$pid"); s1=$(now_s)
  b0=$a1; to Sewing Default; sleep "$settle"; b1=$(ui_ns "$pid"); s2=$(now_s)
  visits+=("$(awk -v c="$((a1 - a0))" -v t="$(echo "$s1 - $s0" | bc)" -v r="$rest" 'BEGIN {printf "%.2f", (c - r * t) / 1e6}')")
  returns+=("$(awk -v c="$((b1 - b0))" -v t="$(echo "$s2 - $s1" | bc)" -v r="$rest" 'BEGIN {printf "%.2f", (c - r * t) / 1e6}')")
  echo "run $i: service visit ${visits[-1]} ms, return to sewing ${returns[-1]} ms of WinThread (rest $(awk -v r="$rest" 'BEGIN {printf "%.2f", r / 1e6}') ms/s)"
done
echo "median: service visit $(printf '%s\n' "${visits[@]}" | median) ms, return to sewing $(printf '%s\n' "${returns[@]}" | median) ms of WinThread (cores $pinned)"
