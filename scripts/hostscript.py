#!/usr/bin/env python3
"""A host tool's scripts on the emulator's host channel (127.0.0.1): each script goes
out as a CSI command on port 2, in datagrams of at most 1886 bytes of payload, each
headed by the port, 0, the last flag and the payload's length (32 bits, little-endian),
and its answer comes back on the same port.
As a program: asks for a run mode and sub-mode and waits until the machine reports
it; exits 0 when the script succeeded, 1 otherwise.
Usage: scripts/hostscript.py PORT RUNMODE SUBMODE"""
import socket
import struct
import sys
import time

PAYLOAD = 1886  # the payload of one datagram at most


def element(cls, body):
    return f'<Element v="{cls}">{body}</Element>'


class HostScript:
    def __init__(self, port, tries=300):
        for _ in range(tries):
            try:
                self.host = socket.create_connection(("127.0.0.1", port), timeout=1)
                break
            except OSError:
                time.sleep(0.1)
        else:
            raise ConnectionError(f"no host channel on port {port}")
        self.inbound = b""

    def close(self):
        self.host.close()

    def send(self, commands):
        script = ("<root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>").encode()
        record = b"<CSI_Command>" + b"%10d" % len(script) + script + b"</CSI_Command>"
        for at in range(0, len(record), PAYLOAD):
            payload = record[at:at + PAYLOAD]
            last = 1 if at + PAYLOAD >= len(record) else 0
            self.host.sendall(bytes([2, 0, last]) + struct.pack("<I", len(payload)) + payload)

    # The text of the next answer on port 2; None when none came within the time.
    def answer(self, seconds):
        text, end = b"", time.monotonic() + seconds
        while time.monotonic() < end:
            while len(self.inbound) >= 7 and len(self.inbound) >= 7 + struct.unpack("<I", self.inbound[3:7])[0]:
                n = struct.unpack("<I", self.inbound[3:7])[0]
                port, last, payload = self.inbound[0], self.inbound[2], self.inbound[7:7 + n]
                self.inbound = self.inbound[7 + n:]
                if port == 2:
                    text += payload
                    if last:
                        return text.decode("latin-1")
            self.host.settimeout(max(0.01, end - time.monotonic()))
            try:
                got = self.host.recv(65536)
            except socket.timeout:
                continue
            if not got:
                break
            self.inbound += got
        return None

    # Sends the commands and waits for the script's success.
    def run(self, commands, seconds=30):
        self.send(commands)
        result = self.answer(seconds)
        assert result and "onCmdExecuterSuccessful" in result, f"script failed: {commands}: {result}"
        return result


def main():
    port, run_mode, sub_mode = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    mode = f"<RunMode>{run_mode}</RunMode><SubMode>{sub_mode}</SubMode>"
    try:
        host = HostScript(port)
        try:
            host.run(element("CCmdMACChangeSystemMode", mode) +
                     element("CCmdMACCheckSystemMode", "<TimeoutMs>10000</TimeoutMs>" + mode))
        finally:
            host.close()
    except (ConnectionError, AssertionError) as e:
        print(f"hostscript: {run_mode}/{sub_mode} not reached: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
