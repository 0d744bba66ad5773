# Shell helpers of the benchmarks that run the program (sourced by bench/*.sh).

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

# A free TCP port on the loopback address.
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# CPU nanoseconds of the thread of that name (0 when there is none).
thread_ns() {
  for t in /proc/"$1"/task/*; do
    if [[ $(cat "$t/comm" 2>/dev/null) == "$2" ]]; then awk '{print $1}' "$t/schedstat"; return; fi
  done
  echo 0
}

# Reads the output of the coprocess EMU until the start banner; false when none came within 30 s.
await_start() {
  local line
  while IFS= read -r -t 30 line <&"${EMU[0]}"; do
    if [[ $line == *"********** Start ***********"* ]]; then return 0; fi
  done
  return 1
}

# The rest of EMU's output to the file (default /dev/null): a full pipe would stop the program.
drain_output() {
  local drain
  exec {drain}<&"${EMU[0]}"
  cat <&"$drain" >"${1:-/dev/null}" &
  exec {drain}<&-
}
