#!/usr/bin/env bash
# Anonymous resident memory of the emulator idle in the run mode, and where it
# lies: the program's relocated tables, the libraries' ones, thread stacks, the
# heap arenas and the large blocks mapped by themselves (pools, pictures, the
# screen). Read at each of the seconds READ_AT (default "1 600": 1 s and 10
# minutes) after the "********** Start ***********" banner in the same run,
# medians over RUNS runs, each against the limit of 18 MB (18,000 kB). A shorter
# reading while iterating: READ_AT="1 60" (IDLE_SECONDS=N reads at N alone).
# Usage: bench/memory_map.sh [runs]   (builds build/release when needed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/support/emulator.sh"
runs=${1:-5}
build="$root/build/release"
if [[ ! -x "$build/bin/emulator" || -n "${REBUILD:-}" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTQX_TESTS=OFF -DTQX_BENCH=OFF >/dev/null
  cmake --build "$build" --target emulator >/dev/null
fi
cd "$build/bin"
export TQX_REGISTRY_FILE="${TQX_REGISTRY_FILE:-$build/bench.registry}"
export TQX_TRACE="SYM=4"
read -r -a readings <<<"${READ_AT:-${IDLE_SECONDS:-1 600}}"
limit=18000

# One line of kB figures from /proc/<pid>/smaps: total, program, libraries,
# stacks, arenas, mapped blocks, other. A stack is a thread's 8 MiB mapping; an
# arena is the [heap] or a 64 MiB-aligned mapping that starts a glibc heap.
classify() {
  awk -v exe="$1" '
    function hex(s,    i, n) {
      n = 0
      for (i = 1; i <= length(s); i++) n = n * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
      return n
    }
    /^[0-9a-f]+-[0-9a-f]+ / {
      split($1, r, "-"); start = hex(r[1]); size = (hex(r[2]) - start) / 1024
      name = $6; perms = $2
      if (name == exe) kind = "program"
      else if (name ~ /^\//) kind = "libs"
      else if (name == "[heap]") kind = "arenas"
      else if (name ~ /^\[/) kind = "other"
      else if (size == 8192 && perms == "rw-p") kind = "stacks"
      else if (start % 67108864 == 0) kind = "arenas"
      else if (perms == "rw-p") kind = "blocks"
      else kind = "other"
      next
    }
    /^Anonymous:/ { kb[kind] += $2; total += $2 }
    END { printf "%d %d %d %d %d %d %d\n", total, kb["program"], kb["libs"], kb["stacks"], kb["arenas"], kb["blocks"], kb["other"] }
  ' "/proc/$2/smaps"
}

names=(total program libs stacks arenas blocks other)
declare -A figures
for ((i = 1; i <= runs; i++)); do
  coproc EMU { exec ./emulator; }
  pid=$EMU_PID
  if ! await_start; then echo "run $i: no start banner" >&2; kill -KILL "$pid" 2>/dev/null; exit 1; fi
  banner=$EPOCHREALTIME
  drain_output
  for at in "${readings[@]}"; do
    # Until the reading's second after the banner.
    wait_s=$(awk -v b="$banner" -v n="$EPOCHREALTIME" -v t="$at" 'BEGIN {w = b + t - n; print (w > 0 ? w : 0)}')
    sleep "$wait_s"
    read -r -a row <<<"$(classify "$build/bin/emulator" "$pid")"
    for k in "${!names[@]}"; do figures[$at,${names[$k]}]+="${row[$k]} "; done
  done
  kill -TERM "$pid"
  wait "$pid" || { echo "run $i: exit status $?" >&2; exit 1; }
done
for at in "${readings[@]}"; do
  echo "anonymous resident memory idle in run mode ${at} s after the banner, median of $runs runs (kB):"
  for name in "${names[@]}"; do
    # shellcheck disable=SC2086
    printf '  %-8s %7s   (runs: %s)\n' "$name" "$(printf '%s\n' ${figures[$at,$name]} | median)" "${figures[$at,$name]% }"
  done
  # shellcheck disable=SC2086
  total=$(printf '%s\n' ${figures[$at,total]} | median)
  printf '  limit    %7s   %s\n' "$limit" "$(awk -v t="$total" -v l="$limit" 'BEGIN {print (t <= l ? "met" : "over")}')"
done
