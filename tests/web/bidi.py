"""A WebDriver BiDi connection over a WebSocket, Python's standard library only: commands sent
and their answers awaited (each with a timeout), and the browser's events kept in order.

Just what talking to one local browser needs: text frames, unfragmented or fragmented, pings
answered, no extensions.
"""

import base64
import json
import os
import socket
import struct
import time
import urllib.parse


class BidiError(Exception):
    pass


class Connection:
    def __init__(self, url, timeout):
        self.timeout = timeout
        parts = urllib.parse.urlsplit(url)
        self.sock = socket.create_connection((parts.hostname, parts.port), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall(("GET %s HTTP/1.1\r\nHost: %s:%d\r\nUpgrade: websocket\r\n"
                           "Connection: Upgrade\r\nSec-WebSocket-Key: %s\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n"
                           % (parts.path or "/", parts.hostname, parts.port, key)).encode())
        self.buffer = b""
        while b"\r\n\r\n" not in self.buffer:
            self._fill()
        head, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
        if not head.startswith(b"HTTP/1.1 101"):
            raise BidiError("the browser refused the WebSocket: %r" % head[:200])
        self.next_id = 0
        self.events = []

    def close(self):
        try:
            self._send_frame(0x8, b"")
        except OSError:
            pass
        self.sock.close()

    # --- frames -----------------------------------------------------------------------------

    def _fill(self):
        chunk = self.sock.recv(1 << 16)
        if not chunk:
            raise BidiError("the browser closed the connection")
        self.buffer += chunk

    def _take(self, count):
        while len(self.buffer) < count:
            self._fill()
        taken, self.buffer = self.buffer[:count], self.buffer[count:]
        return taken

    def _send_frame(self, opcode, payload):
        # A client masks what it sends.
        mask = os.urandom(4)
        length = len(payload)
        if length < 126:
            head = struct.pack("!BB", 0x80 | opcode, 0x80 | length)
        elif length < 1 << 16:
            head = struct.pack("!BBH", 0x80 | opcode, 0x80 | 126, length)
        else:
            head = struct.pack("!BBQ", 0x80 | opcode, 0x80 | 127, length)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(head + mask + masked)

    def _message(self):
        """The next text message, pings answered on the way."""
        parts = []
        while True:
            first, second = self._take(2)
            opcode, length = first & 0x0F, second & 0x7F
            if length == 126:
                length = struct.unpack("!H", self._take(2))[0]
            elif length == 127:
                length = struct.unpack("!Q", self._take(8))[0]
            payload = self._take(length)
            if opcode == 0x9:
                self._send_frame(0xA, payload)
            elif opcode == 0x8:
                raise BidiError("the browser closed the connection")
            elif opcode in (0x0, 0x1):
                parts.append(payload)
                if first & 0x80:
                    return json.loads(b"".join(parts).decode("utf-8"))

    # --- commands and events -----------------------------------------------------------------

    def send(self, method, params=None, timeout=None):
        """Runs a command; gives its result or raises BidiError with the browser's message."""
        self.next_id += 1
        sent = self.next_id
        self._send_frame(0x1, json.dumps({"id": sent, "method": method,
                                           "params": params or {}}).encode())
        deadline = time.monotonic() + (timeout or self.timeout)
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BidiError("no answer to %s in %d s" % (method, timeout or self.timeout))
            self.sock.settimeout(left)
            try:
                message = self._message()
            except socket.timeout:
                raise BidiError("no answer to %s in %d s" % (method, timeout or self.timeout))
            if message.get("id") == sent:
                if message.get("type") == "error":
                    raise BidiError("%s: %s: %s" % (method, message.get("error"),
                                                    message.get("message")))
                return message["result"]
            if message.get("type") == "event":
                self.events.append(message)
