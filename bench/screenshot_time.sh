#!/usr/bin/env bash
# What a screenshot of the running program costs its UI thread (WinThread): the emulator idle on
# the sewing screen, headless, pinned to two cores (CORES, default 13,14). In each of ROUNDS rounds
# the UI thread's CPU time is taken over SECONDS seconds without pictures (the peer: the screen's
# own timers and blinking icons) and over SECONDS seconds with SHOTS pictures asked for by SIGUSR1
# (the 1124 x 735 window written to TQX_SCREEN_PNG by the writer's thread); a picture's share is
# the difference over the pictures taken. The program runs in a sandbox with a copy of the working
# folder. Prints each round, the median against the limit of 1 ms, and the writer thread's time per
# picture (the PNG built and compressed, off the UI thread).
# Usage: bench/screenshot_time.sh [rounds] [seconds] [shots]   (builds build/release when needed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/support/emulator.sh"
rounds=${1:-5}
seconds=${2:-5}
shots=${3:-25}
cores=${CORES:-13,14}
build="${BUILD:-$root/build/release}"
if [[ ! -x "$build/bin/emulator" || -n "${REBUILD:-}" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTQX_TESTS=OFF -DTQX_BENCH=OFF >/dev/null
  cmake --build "$build" --target emulator >/dev/null
fi
work=$(mktemp -d)
pid=""  # the emulator while it runs, ended with the script
trap 'if [[ -n $pid ]]; then kill -KILL "$pid" 2>/dev/null; fi; rm -rf "$work"' EXIT
export TQX_REGISTRY_FILE="$work/bench.registry"
export TQX_TRACE="SYM=4"
export TQX_UI=headless
export TQX_SCREEN_PNG="$work/shot.png"
# The host channel on a port of its own: a taken one would be tried again every second.
export TQX_HOST_ADDRESS="127.0.0.1:$(free_port)"
spread() { sort -n | awk '{a[NR]=$1} END {printf "%s..%s", a[1], a[NR]}'; }
now_us() { echo $(($(date +%s%N) / 1000)); }

# A sandbox beside the build: the program and a copy of its working folder.
box="$work/box"
mkdir -p "$box"
ln "$build/bin/emulator" "$box/emulator" 2>/dev/null || cp "$build/bin/emulator" "$box/emulator"
cp "$build/bin"/*.so "$box/" 2>/dev/null || true
cp -r "$build/bin/AppData" "$box/AppData"
cd "$box"
coproc EMU { exec taskset -c "$cores" ./emulator; }
pid=$EMU_PID
await_start || { echo "no start banner" >&2; exit 1; }
drain_output "$work/output"
sleep 3  # the sewing screen complete, its slides ended
kill -USR1 "$pid"  # the writer's thread made and its buffer taken once
sleep 1
shares=(); writers=()
gap=$(awk -v s="$seconds" -v n="$shots" 'BEGIN {print s / n}')
for ((r = 1; r <= rounds; r++)); do
  u0=$(thread_ns "$pid" WinThread); t0=$(now_us)
  sleep "$seconds"
  u1=$(thread_ns "$pid" WinThread); t1=$(now_us)
  w0=$(thread_ns "$pid" ScreenPng)
  for ((s = 0; s < shots; s++)); do
    kill -USR1 "$pid"
    sleep "$gap"
  done
  u2=$(thread_ns "$pid" WinThread); t2=$(now_us)
  sleep 0.5  # the last picture written
  w1=$(thread_ns "$pid" ScreenPng)
  share=$(awk -v a=$((u1 - u0)) -v ta=$((t1 - t0)) -v b=$((u2 - u1)) -v tb=$((t2 - t1)) -v n="$shots" \
    'BEGIN {printf "%.3f", (b - a * tb / ta) / n / 1e6}')
  writer=$(awk -v d=$((w1 - w0)) -v n="$shots" 'BEGIN {printf "%.1f", d / n / 1e6}')
  shares+=("$share"); writers+=("$writer")
  echo "round $r: UI thread $(awk -v a=$((u1 - u0)) -v t=$((t1 - t0)) 'BEGIN {printf "%.3f", a / t}') ms/s" \
    "without pictures, ${share} ms a picture; writer thread ${writer} ms a picture"
done
[[ -s $TQX_SCREEN_PNG ]] || { echo "no picture written" >&2; exit 1; }
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true
pid=""
share=$(printf '%s\n' "${shares[@]}" | median)
echo "a screenshot of the 1124 x 735 window, ${shots} in ${seconds} s, ${rounds} rounds on cores ${cores} (median, spread):"
echo "  UI thread: ${share} ms ($(printf '%s\n' "${shares[@]}" | spread)) against the limit 1 ms:" \
  "$(awk -v s="$share" 'BEGIN {print (s <= 1 ? "met" : "over")}')"
echo "  writer thread (ScreenPng): $(printf '%s\n' "${writers[@]}" | median) ms" \
  "($(printf '%s\n' "${writers[@]}" | spread))"
