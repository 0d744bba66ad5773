#!/usr/bin/env bash
# The emulator idle in the run mode (shaft at rest) against its peer, a small
# event-driven program whose tick thread wakes a worker every 10 ms, in the same
# run: CPU time of all threads (per mille of one core) and wake-ups per second
# (times a thread was put on a CPU), each over SECONDS seconds, RUNS times, both
# programs pinned to the same two cores. Prints every run, the medians with their
# spread and the ratios program / peer, then the emulator's threads of the last
# run by wake-ups (voluntary and involuntary switches, CPU).
# Usage: bench/idle_time.sh [runs] [seconds]   (builds build/rel when needed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
seconds=${2:-30}
build="${BUILD:-$root/build/rel}"
if [[ ! -x "$build/bin/emulator" || -n "${REBUILD:-}" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target emulator >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TQX_REGISTRY_FILE="$work/bench.registry"
export TQX_TRACE="SYM=4"
cores=$(nproc)
pinned=$((cores > 2 ? cores - 2 : 0)),$((cores > 1 ? cores - 1 : 0))

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s}'; }
wakeups() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $3} END {printf "%d", s}'; }
# Per thread: id, CPU ns, times put on a CPU, voluntary and involuntary switches, name.
threads() {
  for t in /proc/"$1"/task/*; do
    echo "${t##*/} $(awk '{print $1, $3}' "$t/schedstat" 2>/dev/null)" \
      "$(awk '/^voluntary/ {v = $2} /^nonvoluntary/ {n = $2} END {print v, n}' "$t/status" 2>/dev/null)" \
      "$(tr ' ' _ <"$t/comm" 2>/dev/null)"
  done | sort
}
now_us() { echo $(($(date +%s%N) / 1000)); }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

peer="$work/idle_peer"
cc -O2 -pthread -o "$peer" "$root/bench/idle_peer.c"

cpus=(); wakes=(); pcpus=(); pwakes=(); rcpu=(); rwake=()
cd "$build/bin"
for ((i = 1; i <= runs; i++)); do
  coproc EMU { exec taskset -c "$pinned" ./emulator; }
  pid=$EMU_PID
  started=""
  while IFS= read -r -t 30 line <&"${EMU[0]}"; do
    if [[ $line == *"********** Start ***********"* ]]; then started=1; break; fi
  done
  if [[ -z $started ]]; then echo "run $i: no start banner" >&2; kill -KILL "$pid" 2>/dev/null; exit 1; fi
  taskset -c "$pinned" "$peer" &
  ppid=$!
  sleep 1  # the start settles
  ta=$(now_us); threads "$pid" >"$work/threads0"; tb=$(now_us)
  c0=$(cpu_ns "$pid"); n0=$(wakeups "$pid"); pc0=$(cpu_ns "$ppid"); pn0=$(wakeups "$ppid"); w0=$(now_us)
  sleep "$seconds"
  c1=$(cpu_ns "$pid"); n1=$(wakeups "$pid"); pc1=$(cpu_ns "$ppid"); pn1=$(wakeups "$ppid"); w1=$(now_us)
  tc=$(now_us); threads "$pid" >"$work/threads1"; td=$(now_us)
  tspan=$(((tc + td - ta - tb) / 2))
  kill "$ppid"
  wait "$ppid" 2>/dev/null || true
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  us=$((w1 - w0))
  # Per mille of one core with one decimal: ns / us gives per mille.
  cpu=$(awk -v d=$((c1 - c0)) -v t=$us 'BEGIN {printf "%.2f", d / t / 10}')
  pcpu=$(awk -v d=$((pc1 - pc0)) -v t=$us 'BEGIN {printf "%.2f", d / t / 10}')
  wake=$(awk -v d=$((n1 - n0)) -v t=$us 'BEGIN {printf "%.1f", d * 1e6 / t}')
  pwake=$(awk -v d=$((pn1 - pn0)) -v t=$us 'BEGIN {printf "%.1f", d * 1e6 / t}')
  cpus+=("$cpu"); pcpus+=("$pcpu"); wakes+=("$wake"); pwakes+=("$pwake")
  rcpu+=("$(awk -v a="$cpu" -v b="$pcpu" 'BEGIN {printf "%.2f", a / b}')")
  rwake+=("$(awk -v a="$wake" -v b="$pwake" 'BEGIN {printf "%.2f", a / b}')")
  echo "run $i: emulator ${cpu} % CPU, ${wake} wake-ups/s; peer ${pcpu} %, ${pwake}/s"
done
spread() { sort -n | awk '{a[NR]=$1} END {printf "%s..%s", a[1], a[NR]}'; }
echo "idle in run mode over ${seconds} s, ${runs} runs (median, spread):"
echo "  CPU %:       emulator $(printf '%s\n' "${cpus[@]}" | median) ($(printf '%s\n' "${cpus[@]}" | spread))," \
  "peer $(printf '%s\n' "${pcpus[@]}" | median) ($(printf '%s\n' "${pcpus[@]}" | spread))," \
  "ratio $(printf '%s\n' "${rcpu[@]}" | median) ($(printf '%s\n' "${rcpu[@]}" | spread))"
echo "  wake-ups/s:  emulator $(printf '%s\n' "${wakes[@]}" | median) ($(printf '%s\n' "${wakes[@]}" | spread))," \
  "peer $(printf '%s\n' "${pwakes[@]}" | median) ($(printf '%s\n' "${pwakes[@]}" | spread))," \
  "ratio $(printf '%s\n' "${rwake[@]}" | median) ($(printf '%s\n' "${rwake[@]}" | spread))"
echo "threads of the last run above 2 wake-ups/s (on CPU per s, voluntary, involuntary, CPU %):"
join "$work/threads0" "$work/threads1" | awk -v s="$(awk -v t="$tspan" 'BEGIN {print t / 1e6}')" '{
  w = ($8 - $3) / s; if (w > 2) printf "  %-12s %6.1f %6.1f %6.1f %6.3f\n", $6, w, ($9 - $4) / s, ($10 - $5) / s, ($7 - $2) / s / 1e7 }' |
  sort -k2 -n -r
