#!/usr/bin/env python3
"""Asks the running emulator over its host channel for a run mode and sub-mode,
as a host tool does: one script on port 2 that changes the mode and waits until
the machine reports it. Exits 0 when the script succeeded, 1 otherwise.
Usage: bench/host_mode.py PORT RUNMODE SUBMODE   (the channel on 127.0.0.1)"""
import socket
import struct
import sys
import time

PAYLOAD = 1886  # the payload of one datagram at most


def element(cls, body):
    return f'<Element v="{cls}">{body}</Element>'


def connect(port, tries=100):
    for _ in range(tries):
        try:
            return socket.create_connection(("127.0.0.1", port), timeout=1)
        except OSError:
            time.sleep(0.1)
    return None


# Datagrams: port, 0, last, the payload's length (32 bits, little-endian), the payload.
def datagrams(record):
    out = b""
    for at in range(0, len(record), PAYLOAD):
        payload = record[at:at + PAYLOAD]
        out += bytes([2, 0, 1 if at + PAYLOAD >= len(record) else 0]) + struct.pack("<I", len(payload)) + payload
    return out


# The text of the answer on port 2; empty when none came within the time.
def answer(sock, seconds):
    inbound = b""
    text = b""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while len(inbound) >= 7:
            n = struct.unpack("<I", inbound[3:7])[0]
            if len(inbound) < 7 + n:
                break
            port, last, payload = inbound[0], inbound[2], inbound[7:7 + n]
            inbound = inbound[7 + n:]
            if port == 2:
                text += payload
                if last:
                    return text.decode(errors="replace")
        sock.settimeout(max(0.01, deadline - time.monotonic()))
        try:
            chunk = sock.recv(4096)
        except socket.timeout:
            break
        if not chunk:
            break
        inbound += chunk
    return ""


def main():
    port, run_mode, sub_mode = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    mode = f"<RunMode>{run_mode}</RunMode><SubMode>{sub_mode}</SubMode>"
    commands = element("CCmdMACChangeSystemMode", mode) + element(
        "CCmdMACCheckSystemMode", "<TimeoutMs>10000</TimeoutMs>" + mode)
    script = f"<root><CCmdComposite><Commands>{commands}</Commands></CCmdComposite></root>"
    record = f"<CSI_Command>{len(script):10d}{script}</CSI_Command>".encode()
    sock = connect(port)
    if sock is None:
        print(f"host_mode: no host channel on port {port}", file=sys.stderr)
        return 1
    with sock:
        sock.sendall(datagrams(record))
        reply = answer(sock, 20)
    if "onCmdExecuterSuccessful" not in reply:
        print(f"host_mode: {run_mode}/{sub_mode} not reached: {reply or 'no answer'}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
