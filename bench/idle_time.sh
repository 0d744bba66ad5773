#!/usr/bin/env bash
# The emulator idle in the run mode (shaft at rest) against its peer, a small
# event-driven program whose tick thread wakes a worker every 10 ms, in the same
# run: CPU time of all threads (per mille of one core) and wake-ups per second,
# each over SECONDS seconds, RUNS times, both programs pinned to the same two
# cores. A wake-up is a thread leaving a sleep: its voluntary switches. The
# preemptions of a running thread (its involuntary switches) are counted apart,
# and so are the times the threads were put on a CPU, which hold both. Prints
# every run, the medians with their spread and the ratios program / peer, the
# program's wake-ups against the limit (the periods of its timers, below, plus
# 5 a second), then the emulator's threads of the last run against those
# periods. In the same runs the UI thread (WinThread) is then measured where
# nothing on the screen animates: a host tool's script on the host channel
# switches to the setup run mode's home screen (no blinking deck, no fader,
# no moving picture), and after SETTLE seconds (default 3) WinThread's
# wake-ups a second over SECONDS seconds go against the limit 3 a second;
# its one timer there is the 500 ms test sub-application refresh.
# Usage: bench/idle_time.sh [runs] [seconds]   (builds build/rel when needed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/support/emulator.sh"
runs=${1:-5}
seconds=${2:-30}
build="${BUILD:-$root/build/rel}"
if [[ ! -x "$build/bin/emulator" || -n "${REBUILD:-}" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target emulator >/dev/null
fi
work=$(mktemp -d)
pid=""  # the emulator while it runs, ended with the script
trap 'if [[ -n $pid ]]; then kill -KILL "$pid" 2>/dev/null; fi; rm -rf "$work"' EXIT
export TQX_REGISTRY_FILE="$work/bench.registry"
export TQX_TRACE="SYM=4"
# The host channel on a port of its own: a taken one would be tried again every second.
export TQX_HOST_ADDRESS="127.0.0.1:$(free_port)"
settle=${SETTLE:-3}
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
# Voluntary switches of the thread of that name.
thread_voluntary() {
  for t in /proc/"$1"/task/*; do
    if [[ $(cat "$t/comm" 2>/dev/null) == "$2" ]]; then awk '/^voluntary/ {print $2}' "$t/status"; fi
  done
}
now_us() { echo $(($(date +%s%N) / 1000)); }
# Voluntary and involuntary switches of all threads of a process.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^voluntary/ {v += $2} /^nonvoluntary/ {n += $2} END {printf "%d %d", v, n}'
}

# The wake-ups a second each thread's timers ask for at rest in the sewing run
# mode, by thread name: where two periods of one thread meet on a tick, it wakes
# once. A thread not listed has no periodic timer.
expected() {
  cat <<'TABLE'
TickTimer 100   10 ms framework tick
PFE       100   emulated time, one step per tick
PFP       60    20 ms pressure control, 50 ms watchdog parasite
USS       50    20 ms input pollers
MSS       20    two 50 ms input pollers
TCS       20    50 ms watchdog parasite
SDD       20    50 ms watchdog parasite
MAC       20    50 ms watchdog parasite
UMS       10    100 ms current observer; 200 ms, 1 s, 2 s on the same ticks
PFRKelto2 10    100 ms foot id detection
SWC       6     330 ms parameter-changed queue, 330 ms bus-client timeout
ASL       5     1 s manager timer, 100 ms foot reader timeout
KWL       2     200 ms and 777 ms UART timeouts, once a second each
WinThread 4.6   500 ms test sub-application, blinking bobbin and back icons (15 and 16 ticks of 50 ms)
TABLE
}
limit=$(expected | awk '{s += $2} END {printf "%.1f", s + 5}')

peer="$work/idle_peer"
cc -O2 -pthread -o "$peer" "$root/bench/idle_peer.c"

ui_sew=(); ui_rest=()
cpus=(); wakes=(); pcpus=(); pwakes=(); rcpu=(); rwake=(); vols=(); invols=(); pvols=(); rvol=()
cd "$build/bin"
for ((i = 1; i <= runs; i++)); do
  coproc EMU { exec taskset -c "$pinned" ./emulator; }
  pid=$EMU_PID
  if ! await_start; then echo "run $i: no start banner" >&2; kill -KILL "$pid" 2>/dev/null; exit 1; fi
  taskset -c "$pinned" "$peer" &
  ppid=$!
  sleep 1  # the start settles
  ta=$(now_us); threads "$pid" >"$work/threads0"; tb=$(now_us)
  c0=$(cpu_ns "$pid"); n0=$(wakeups "$pid"); pc0=$(cpu_ns "$ppid"); pn0=$(wakeups "$ppid"); w0=$(now_us)
  read -r v0 i0 <<<"$(switches "$pid")"; read -r pv0 _ <<<"$(switches "$ppid")"
  sleep "$seconds"
  c1=$(cpu_ns "$pid"); n1=$(wakeups "$pid"); pc1=$(cpu_ns "$ppid"); pn1=$(wakeups "$ppid"); w1=$(now_us)
  read -r v1 i1 <<<"$(switches "$pid")"; read -r pv1 _ <<<"$(switches "$ppid")"
  tc=$(now_us); threads "$pid" >"$work/threads1"; td=$(now_us)
  tspan=$(((tc + td - ta - tb) / 2))
  kill "$ppid"
  wait "$ppid" 2>/dev/null || true
  # The UI thread on the setup home screen, reached as a host tool does.
  if ! python3 "$root/scripts/hostscript.py" "${TQX_HOST_ADDRESS##*:}" Setup Home; then
    echo "run $i: no setup home screen" >&2; kill -KILL "$pid" 2>/dev/null; exit 1
  fi
  sleep "$settle"
  u0=$(thread_voluntary "$pid" WinThread); r0=$(now_us)
  sleep "$seconds"
  u1=$(thread_voluntary "$pid" WinThread); r1=$(now_us)
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  us=$((w1 - w0))
  # Per mille of one core with one decimal: ns / us gives per mille.
  cpu=$(awk -v d=$((c1 - c0)) -v t=$us 'BEGIN {printf "%.2f", d / t / 10}')
  pcpu=$(awk -v d=$((pc1 - pc0)) -v t=$us 'BEGIN {printf "%.2f", d / t / 10}')
  wake=$(awk -v d=$((n1 - n0)) -v t=$us 'BEGIN {printf "%.1f", d * 1e6 / t}')
  pwake=$(awk -v d=$((pn1 - pn0)) -v t=$us 'BEGIN {printf "%.1f", d * 1e6 / t}')
  vol=$(awk -v d=$((v1 - v0)) -v t=$us 'BEGIN {printf "%.1f", d * 1e6 / t}')
  invol=$(awk -v d=$((i1 - i0)) -v t=$us 'BEGIN {printf "%.1f", d * 1e6 / t}')
  pvol=$(awk -v d=$((pv1 - pv0)) -v t=$us 'BEGIN {printf "%.1f", d * 1e6 / t}')
  cpus+=("$cpu"); pcpus+=("$pcpu"); wakes+=("$wake"); pwakes+=("$pwake")
  vols+=("$vol"); invols+=("$invol"); pvols+=("$pvol")
  rcpu+=("$(awk -v a="$cpu" -v b="$pcpu" 'BEGIN {printf "%.2f", a / b}')")
  rwake+=("$(awk -v a="$wake" -v b="$pwake" 'BEGIN {printf "%.2f", a / b}')")
  rvol+=("$(awk -v a="$vol" -v b="$pvol" 'BEGIN {printf "%.2f", a / b}')")
  ui_sew+=("$(join "$work/threads0" "$work/threads1" |
    awk -v t="$tspan" '$6 == "WinThread" {printf "%.1f", ($9 - $4) * 1e6 / t}')")
  ui_rest+=("$(awk -v d=$((u1 - u0)) -v t=$((r1 - r0)) 'BEGIN {printf "%.1f", d * 1e6 / t}')")
  echo "run $i: emulator ${cpu} % CPU, ${vol} wake-ups/s, ${invol} preemptions/s, ${wake} times on a CPU/s;" \
    "peer ${pcpu} %, ${pvol} wake-ups/s, ${pwake} on a CPU/s"
  echo "run $i: UI thread ${ui_sew[-1]} wake-ups/s on the sewing screen, ${ui_rest[-1]} on the setup home screen"
done
spread() { sort -n | awk '{a[NR]=$1} END {printf "%s..%s", a[1], a[NR]}'; }
echo "idle in run mode over ${seconds} s, ${runs} runs (median, spread):"
echo "  CPU %:       emulator $(printf '%s\n' "${cpus[@]}" | median) ($(printf '%s\n' "${cpus[@]}" | spread))," \
  "peer $(printf '%s\n' "${pcpus[@]}" | median) ($(printf '%s\n' "${pcpus[@]}" | spread))," \
  "ratio $(printf '%s\n' "${rcpu[@]}" | median) ($(printf '%s\n' "${rcpu[@]}" | spread))"
echo "  wake-ups/s:  emulator $(printf '%s\n' "${vols[@]}" | median) ($(printf '%s\n' "${vols[@]}" | spread))," \
  "peer $(printf '%s\n' "${pvols[@]}" | median) ($(printf '%s\n' "${pvols[@]}" | spread))," \
  "ratio $(printf '%s\n' "${rvol[@]}" | median) ($(printf '%s\n' "${rvol[@]}" | spread))"
echo "  limit:       $limit wake-ups/s (the timers' periods below plus 5/s)"
echo "  preemptions/s: emulator $(printf '%s\n' "${invols[@]}" | median) ($(printf '%s\n' "${invols[@]}" | spread))"
echo "  times on a CPU/s: emulator $(printf '%s\n' "${wakes[@]}" | median) ($(printf '%s\n' "${wakes[@]}" | spread))," \
  "peer $(printf '%s\n' "${pwakes[@]}" | median) ($(printf '%s\n' "${pwakes[@]}" | spread))," \
  "ratio $(printf '%s\n' "${rwake[@]}" | median) ($(printf '%s\n' "${rwake[@]}" | spread))"
rest=$(printf '%s\n' "${ui_rest[@]}" | median)
echo "UI thread (WinThread), wake-ups/s over ${seconds} s, ${runs} runs (median, spread):"
echo "  sewing screen (blinking bobbin and back icons): $(printf '%s\n' "${ui_sew[@]}" | median)" \
  "($(printf '%s\n' "${ui_sew[@]}" | spread))"
echo "  setup home screen, nothing animates, ${settle} s after the switch: $rest" \
  "($(printf '%s\n' "${ui_rest[@]}" | spread)) against the limit 3:" \
  "$(awk -v r="$rest" 'BEGIN {print (r < 3 ? "below" : "NOT below")}')" \
  "(its timer there: 500 ms test sub-application, 2/s)"
echo "threads of the last run by name, above 1 wake-up/s or with a period (wake-ups/s, periods' rate, preemptions/s, CPU %, periods):"
expected >"$work/expected"
join "$work/threads0" "$work/threads1" |
  awk -v s="$(awk -v t="$tspan" 'BEGIN {print t / 1e6}')" -v table="$work/expected" '
  BEGIN { while ((getline line <table) > 0) { split(line, f, " "); rate[f[1]] = f[2]; sub(/^[^ ]+ +[^ ]+ +/, "", line); why[f[1]] = line } }
  { n = $6; seen[n] = 1; v[n] += ($9 - $4) / s; p[n] += ($10 - $5) / s; c[n] += ($7 - $2) / s / 1e7 }
  END {
    for (n in seen)
      if (v[n] > 1 || n in rate)
        printf "  %-12s %6.1f %6s %6.1f %6.3f  %s\n", n, v[n], (n in rate ? rate[n] : "-"), p[n], c[n], why[n]
    for (n in rate) if (!(n in seen)) printf "  %-12s %6s %6s  (no such thread)\n", n, "-", rate[n]
  }' |
  sort -k2 -n -r
