#!/usr/bin/env bash
# When the sewing screen is complete after a start: the times from the program's exec to the
# "********** Start ***********" banner, to the first whole picture of the machine screen after
# it in the window and to the last picture of the start (the end of the right-hand menu's
# slide-in, after which the screen only changes again for its blinking marks), on a fresh
# working folder and on
# a second start of the same folder (medians over RUNS pairs). The pictures are the window's
# presents and the banner the system manager's entry into the run mode, both seen through probes
# (perf, as root) on one clock.
# Usage: bench/screen_time.sh [runs]   (builds build/release when needed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/support/emulator.sh"
runs=${1:-5}
build="${BUILD:-$root/build/release}"
if [[ ! -x "$build/bin/emulator" || -n "${REBUILD:-}" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTQX_TESTS=OFF -DTQX_BENCH=OFF >/dev/null
  cmake --build "$build" --target emulator >/dev/null
fi
command -v perf >/dev/null || { echo "needs perf (Debian package linux-perf)" >&2; exit 1; }
program="$build/bin/emulator"

# The probes: the system manager's entry into the run mode, which writes the banner, the start of
# a slide (the first is the right-hand menu's; called directly or as an action) and the headless
# display's present with the presented area, each at its file offset in the program.
offsetOf() {
  local symbol type off va size
  symbol=$(nm "$program" | awk -v name="$1" '$3 == name {print $1}')
  [[ -n $symbol ]] || { echo "no $1 in $program" >&2; exit 1; }
  while read -r type off va _ size _; do
    [[ $type == LOAD ]] || continue
    if ((16#$symbol >= va && 16#$symbol < va + size)); then printf '0x%x' $((16#$symbol - va + off)); fi
  done < <(readelf -lW "$program")
}
present=$(offsetOf _ZN7display15HeadlessDisplay7presentERKNS_4AreaEPKji)
banner=$(offsetOf _ZN3SYM10CSystemMGR15enterRunModeSetEv)
slide=$(offsetOf _ZN3UIF9CUIFFader7performEPN3peg8PegThingE)
# The thunk through the action interface; its offset follows the fader's layout.
thunk=$(nm "$program" | awk '$3 ~ /^_ZThn[0-9]+_N3UIF9CUIFFader7performEPN3peg8PegThingE$/ {name = $3} END {print name}')
[[ -n $thunk ]] || { echo "no thunk of UIF::CUIFFader::perform in $program" >&2; exit 1; }
action=$(offsetOf "$thunk")
probes=(tqxpresent tqxbanner tqxslide tqxaction)
for probe in "${probes[@]}"; do perf probe -q -d "probe_emulator:$probe" 2>/dev/null || true; done
perf probe -q -x "$program" -a "tqxpresent=$present x=+0(%si):s32 y=+4(%si):s32 w=+8(%si):s32 h=+12(%si):s32"
perf probe -q -x "$program" -a "tqxbanner=$banner"
perf probe -q -x "$program" -a "tqxslide=$slide"
perf probe -q -x "$program" -a "tqxaction=$action"
trap 'for probe in "${probes[@]}"; do perf probe -q -d "probe_emulator:$probe" 2>/dev/null || true; done' EXIT

fresh="$build/screenbench/fresh/AppData"
rm -rf "$build/screenbench"
mkdir -p "$build/screenbench"
IFS=';' read -r -a sources <<<"$(sed -n 's/^TQX_APPDATA_SOURCES:INTERNAL=//p' "$build/CMakeCache.txt")"
cmake "${sources[@]}" -DDST="$fresh" -P "$root/tools/assemble_appdata.cmake" >/dev/null
box="$build/screenbench/box"
mkdir -p "$box"
ln "$program" "$box/emulator" 2>/dev/null || cp "$program" "$box/emulator"
export TQX_REGISTRY_FILE="$box/registry" TQX_COMMON_DATA_DIR="$box/common" TQX_TRACE="SYM=4"
export TQX_HOST_ADDRESS=127.0.0.1:0
declare -A figures

# One start: its banner, first whole picture after it, first slide and last picture, in ms after
# the exec.
start_once() {
  local kind=$1 line started="" data="$build/screenbench/$kind.data" recorder pid
  coproc EMU { cd "$box" && exec perf record -q -o "$data" -e sched:sched_process_exec \
    -e probe_emulator:tqxbanner -e probe_emulator:tqxslide \
    -e probe_emulator:tqxaction -e probe_emulator:tqxpresent -- ./emulator 2>&1; }
  recorder=$EMU_PID
  while IFS= read -r -t 30 line <&"${EMU[0]}"; do
    if [[ $line == *"********** Start ***********"* ]]; then started=1; break; fi
  done
  [[ -n $started ]] || { echo "$kind: no start banner" >&2; exit 1; }
  sleep 1.5
  pid=$(pgrep -P "$recorder" -x emulator)
  kill -TERM "$pid"
  cat <&"${EMU[0]}" >/dev/null || true
  wait "$recorder" || true
  perf script -i "$data" -F time,event,trace 2>/dev/null | tr -d ':' | awk '
    $2 == "schedsched_process_exec" && exec == "" {exec = $1; next}
    exec == "" {next}
    $2 == "probe_emulatortqxbanner" && banner == "" {banner = ($1 - exec) * 1000; next}
    ($2 == "probe_emulatortqxslide" || $2 == "probe_emulatortqxaction") && slide == "" {
      slide = ($1 - exec) * 1000
      next
    }
    $2 == "probe_emulatortqxpresent" && banner != "" {
      t = ($1 - exec) * 1000
      if (first == "" && $0 ~ /w=800 h=480/) first = t
      # The start ends with the first pause of 250 ms between pictures.
      if (last != "" && t - last >= 250 && done == "") done = last
      last = t
    }
    END {
      if (done == "") done = last
      printf "%.1f %.1f %.1f %.1f\n", banner, first, slide, done
    }'
}

for ((i = 1; i <= runs; i++)); do
  rm -rf "$box/AppData" "$box/registry" "$box/common"
  cp -a "$fresh" "$box/AppData"
  mkdir -p "$box/common"
  for kind in fresh second; do
    read -r b f s c < <(start_once "$kind")
    figures[$kind.banner]+="$b "
    figures[$kind.first]+="$f "
    figures[$kind.slide]+="$s "
    figures[$kind.complete]+="$c "
    figures[$kind.sliding]+="$(awk -v s="$s" -v c="$c" 'BEGIN {printf "%.1f", c - s}') "
  done
done
rm -rf "$build/screenbench"
echo "cores: $(nproc), runs: $runs; ms after the exec, medians (runs)"
for kind in fresh second; do
  for what in banner first slide complete sliding; do
    values=${figures[$kind.$what]}
    echo "$kind start, $what: $(printf '%s\n' $values | median) ($values)"
  done
done
fresh_complete=$(printf '%s\n' ${figures[fresh.complete]} | median)
fresh_banner=$(printf '%s\n' ${figures[fresh.banner]} | median)
echo "goal: on a fresh start the banner within 150 ms ($(awk -v m="$fresh_banner" 'BEGIN {print (m <= 150 ? "met" : "not met")}')," \
  "$fresh_banner) and the screen complete within 400 ms ($(awk -v m="$fresh_complete" 'BEGIN {print (m <= 400 ? "met" : "not met")}'), $fresh_complete)"
echo "limit: the right-hand menu slides in over 400 ms from its showing (slide; 8 steps on the kit's 50 ms timer after the first), so sliding = complete - slide is about 350-400 ms at least"
