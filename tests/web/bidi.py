"""A WebDriver BiDi connection over Debian's WebSocket client (python3-websocket): commands sent
and their answers awaited (each with a timeout), and the browser's events kept in order."""

import json
import time

import websocket


class BidiError(Exception):
    pass


class Connection:
    def __init__(self, url, timeout):
        self.timeout = timeout
        # No Origin header: Firefox refuses a connection that has one it was not told to allow.
        self.socket = websocket.create_connection(url, timeout=timeout, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def close(self):
        self.socket.close()

    def send(self, method, params=None, timeout=None):
        """Runs a command; gives its result or raises BidiError with the browser's message."""
        timeout = timeout or self.timeout
        self.next_id += 1
        sent = self.next_id
        self.socket.settimeout(timeout)
        self.socket.send(json.dumps({"id": sent, "method": method, "params": params or {}}))
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BidiError("no answer to %s in %d s" % (method, timeout))
            self.socket.settimeout(left)
            try:
                opcode, data = self.socket.recv_data()
            except websocket.WebSocketTimeoutException:
                raise BidiError("no answer to %s in %d s" % (method, timeout)) from None
            if opcode == websocket.ABNF.OPCODE_CLOSE:
                raise BidiError("the browser closed the connection")
            message = json.loads(data)
            if message.get("id") == sent:
                if message.get("type") == "error":
                    raise BidiError("%s: %s: %s" % (method, message.get("error"),
                                                    message.get("message")))
                return message["result"]
            if message.get("type") == "event":
                self.events.append(message)
