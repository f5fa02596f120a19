#!/usr/bin/python3
"""An HTTP server on 127.0.0.1 for the tests.

GET /a/b?q=1 answers the file --root/a/b@q=1 (the query after "@"; /a/b when there is none). Beside a file:
  <file>.status    the status code to answer instead of 200 (the file is the body)
  <file>.broken    the answer breaks off half way (the full length announced)
  <file>.cut       the answer ends after the number of bytes the .cut file holds (half when it is empty) and
                   announces no length: the connection closes, and the client cannot tell that anything is missing
  <file>.chunked   the body is sent whole in chunks of 1000 bytes, with no Content-Length
  <file>.stall     nothing is answered while the .stall file exists (for a minute at most)
  <file>.slow      the body trickles, 32 bytes every 50 ms
  <file>.length    the Content-Length announced, as the text it holds, instead of the body's own (the body is sent
                   whole)
  <file>.noblank   the Content-Length is written without a blank after its colon ("Content-Length:14")
  <file>.nolength  the body is sent whole without a Content-Length
  <file>.open      the connection is kept open after the answer, although the client asked to close it
  <file>.keepalive the answer is HTTP/1.1 and keeps the connection open for a next request, as such servers do,
                   unless the request asked to close it; each answer that kept it open adds the path to
                   --root/kept-open.log
  <file>.longer    after the body, as many more bytes as the .longer file says; the bytes sent so far of the
                   answer are kept in --root/sent.log as "<path> <bytes>"
Every request's path and query is added to --root/requests.log. Prints "PORT <n>" once it listens.
"""
import argparse
import os
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ROOT = None


class Handler(BaseHTTPRequestHandler):
    def log_message(self, format, *args):
        pass

    def do_GET(self):
        with open(os.path.join(ROOT, "requests.log"), "a", encoding="utf-8") as log:
            log.write(self.path + "\n")
        parts = urllib.parse.urlsplit(self.path)
        relative = urllib.parse.unquote(parts.path).lstrip("/")
        if parts.query:
            relative += "@" + urllib.parse.unquote(parts.query)
        path = os.path.realpath(os.path.join(ROOT, relative))
        if not path.startswith(os.path.realpath(ROOT) + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        if os.path.exists(path + ".stall"):
            # Held until the test takes the stall away.
            deadline = time.time() + 60
            while os.path.exists(path + ".stall") and time.time() < deadline:
                time.sleep(0.02)
            if os.path.exists(path + ".stall"):
                return
        status = 200
        if os.path.exists(path + ".chunked") or os.path.exists(path + ".keepalive"):
            # Chunks and connections kept for a next request are of HTTP/1.1.
            self.protocol_version = "HTTP/1.1"
        if os.path.exists(path + ".status"):
            with open(path + ".status") as f:
                status = int(f.read().strip())
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        if os.path.exists(path + ".cut"):
            with open(path + ".cut") as f:
                kept = f.read().strip()
            self.end_headers()
            self.wfile.write(body[: int(kept) if kept else len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        if os.path.exists(path + ".chunked"):
            self.send_header("Transfer-Encoding", "chunked")
            self.send_header("Connection", "close")
            self.end_headers()
            for i in range(0, len(body), 1000):
                piece = body[i : i + 1000]
                self.wfile.write(b"%x\r\n" % len(piece) + piece + b"\r\n")
            self.wfile.write(b"0\r\n\r\n")
            self.wfile.flush()
            self.close_connection = True
            return
        keep_alive = os.path.exists(path + ".keepalive")
        asked_to_close = self.headers.get("Connection", "").strip().lower() == "close"
        if keep_alive and not asked_to_close:
            with open(os.path.join(ROOT, "kept-open.log"), "a", encoding="utf-8") as log:
                log.write(self.path + "\n")
        if not os.path.exists(path + ".nolength"):
            length = str(len(body))
            if os.path.exists(path + ".length"):
                with open(path + ".length") as f:
                    length = f.read().strip()
            if os.path.exists(path + ".noblank"):
                self._headers_buffer.append(("Content-Length:%s\r\n" % length).encode("latin-1"))
            else:
                self.send_header("Content-Length", length)
        self.end_headers()
        if os.path.exists(path + ".open") or (keep_alive and not asked_to_close):
            # The next request is waited for on the same connection, until the client gives up and closes it.
            self.wfile.write(body)
            self.wfile.flush()
            self.close_connection = False
            return
        if os.path.exists(path + ".broken"):
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        if os.path.exists(path + ".slow"):
            for i in range(0, len(body), 32):
                self.wfile.write(body[i : i + 32])
                self.wfile.flush()
                time.sleep(0.05)
            return
        if os.path.exists(path + ".longer"):
            with open(path + ".longer") as f:
                more = int(f.read().strip())
            self.send_longer(body, more)
            return
        self.wfile.write(body)

    def send_longer(self, body, more):
        """The body and `more` bytes after it, for as long as the client reads; the bytes sent are logged."""
        sent = 0
        piece = b"Opt%TXO%" + b"9" * 65528
        try:
            for data in [body] + [piece] * (more // len(piece)) + [piece[: more % len(piece)]]:
                self.wfile.write(data)
                sent += len(data)
                with open(os.path.join(ROOT, "sent.log"), "w", encoding="utf-8") as log:
                    log.write("%s %d\n" % (self.path, sent))
        except OSError:
            pass
        self.close_connection = True


def main():
    global ROOT
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    args = parser.parse_args()
    ROOT = args.root
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
