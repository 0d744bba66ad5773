#!/usr/bin/env python3
"""Resident memory of the emulator under steady host work: the Release build runs with its window
headless and a host on the loopback address sends 10 scripts a second on port 2, most of them clicks
spread over the machine's screen, a few a wait; every 30 s the process's VmRSS and anonymous
resident memory are read from /proc. Prints one line a reading and, at the end, the growth from the
reading at 240 s to the last one.
Usage: bench/host_memory.py [minutes] [out-file]   (default 15 minutes; builds build/release when needed,
or runs the emulator of the build folder BUILD)"""
import os
import random
import signal
import socket
import subprocess
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "scripts"))
from hostscript import HostScript, element  # noqa: E402

SCREEN_LEFT, SCREEN_TOP, SCREEN_W, SCREEN_H = 136, 6, 800, 480
SAMPLE_S = 30
SCRIPTS_PER_S = 10


def build(release):
    if not os.access(os.path.join(release, "bin", "emulator"), os.X_OK) or os.environ.get("REBUILD"):
        subprocess.run(["cmake", "-S", root, "-B", release, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DTQX_TESTS=OFF", "-DTQX_BENCH=OFF"], check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", release, "--target", "emulator"], check=True,
                       stdout=subprocess.DEVNULL)


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def reading(pid):
    rss = anon = 0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1])
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.startswith("Anonymous:"):
                anon = int(line.split()[1])
    return rss, anon


def script(rng, n):
    if n % 10 == 9:
        return element("CCmdWait", "<TimeoutMs>20</TimeoutMs>")
    x = SCREEN_LEFT + rng.randrange(SCREEN_W)
    y = SCREEN_TOP + rng.randrange(SCREEN_H)
    return element("CCmdPDCClick", f"<PositionX>{x}</PositionX><PositionY>{y}</PositionY>")


def main():
    minutes = float(sys.argv[1]) if len(sys.argv) > 1 else 15
    out = open(sys.argv[2], "w", buffering=1) if len(sys.argv) > 2 else sys.stdout
    release = os.environ.get("BUILD") or os.path.join(root, "build", "release")
    if not os.environ.get("BUILD"):
        build(release)
    port = free_port()
    work = tempfile.mkdtemp(prefix="host-memory-")
    env = dict(os.environ, TQX_UI="headless", TQX_HOST_ADDRESS=f"127.0.0.1:{port}",
               TQX_REGISTRY_FILE=os.path.join(work, "registry"), TQX_TRACE=os.environ.get("TQX_TRACE", "*=3"))
    log = open(os.path.join(work, "emulator.log"), "w")
    emu = subprocess.Popen(["./emulator"], cwd=os.path.join(release, "bin"), env=env, stdout=log,
                           stderr=subprocess.STDOUT)
    print(f"emulator pid {emu.pid}, port {port}, log {log.name}", file=out)
    host = HostScript(port)
    rng = random.Random(1)
    start = time.monotonic()
    end = start + minutes * 60
    next_sample, n, failed, first = start, 0, 0, None
    try:
        while time.monotonic() < end and emu.poll() is None:
            now = time.monotonic()
            if now >= next_sample:
                rss, anon = reading(emu.pid)
                t = round(now - start)
                print(f"{t:5d} s  VmRSS {rss:7d} kB  anonymous {anon:7d} kB  scripts {n}  failed {failed}",
                      file=out)
                if t >= 240 and first is None:
                    first = (t, rss, anon)
                last = (t, rss, anon)
                next_sample += SAMPLE_S
            host.send(script(rng, n))
            answer = host.answer(30)
            n += 1
            if not answer or "onCmdExecuterSuccessful" not in answer:
                failed += 1
            pause = start + n / SCRIPTS_PER_S - time.monotonic()
            if pause > 0:
                time.sleep(pause)
    finally:
        host.close()
        if emu.poll() is None:
            emu.send_signal(signal.SIGTERM)
        code = emu.wait(30)
    print(f"exit {code}", file=out)
    if first:
        print(f"growth from {first[0]} s to {last[0]} s: VmRSS {last[1] - first[1]:+d} kB, "
              f"anonymous {last[2] - first[2]:+d} kB", file=out)
    return 0 if code == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
