#!/usr/bin/env python3
"""Serves the web build (build-web/) to a browser, on this machine or on a phone on the same network.

  tools/web/serve.py [--host 127.0.0.1] [--port 8080] [--dir build-web]

Beside what Python's plain http.server does, it sends the gzip copy that scripts/web made
(index.wasm.gz, ...) to every browser that accepts gzip (a third of the bytes over Wi-Fi),
gives WebAssembly its MIME type (browsers compile application/wasm while it downloads), and
lets the browser keep the files but ask whether they changed (ETag, 304), so a rebuilt game is
never played from a stale cache.
"""
import argparse
import email.utils
import http.server
import os
import socket
import subprocess
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".css": "text/css; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "zandorinho-serve"
    root = "."

    def log_message(self, fmt, *args):  # one short line per request, on stderr
        sys.stderr.write("%s %s\n" % (self.address_string(), fmt % args))

    def do_HEAD(self):
        self.serve(body=False)

    def do_GET(self):
        self.serve(body=True)

    def resolve(self):
        path = urllib.parse.unquote(self.path.split("?", 1)[0].split("#", 1)[0])
        path = os.path.normpath("/" + path.lstrip("/")).lstrip("/")
        if path in ("", "."):
            path = "index.html"
        full = os.path.realpath(os.path.join(self.root, path))
        # Nothing outside the served folder, whatever the request says.
        if full != self.root and not full.startswith(self.root + os.sep):
            return None
        return full if os.path.isfile(full) else None

    def serve(self, body):
        full = self.resolve()
        if full is None:
            self.send_error(404, "Not found")
            return
        ext = os.path.splitext(full)[1].lower()
        st = os.stat(full)
        sent = full
        encoding = None
        gz = full + ".gz"
        accepts = self.headers.get("Accept-Encoding", "")
        if "gzip" in [a.split(";")[0].strip() for a in accepts.split(",")]:
            try:
                # A copy older than the file is from an earlier build: not sent.
                if os.stat(gz).st_mtime >= st.st_mtime:
                    sent, encoding = gz, "gzip"
            except OSError:
                pass
        etag = '"%x-%x%s"' % (int(st.st_mtime_ns), st.st_size, "-gz" if encoding else "")
        if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.common_headers(etag, st)
            self.end_headers()
            return
        size = os.stat(sent).st_size
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Length", str(size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.common_headers(etag, st)
        self.end_headers()
        if body:
            with open(sent, "rb") as f:
                while True:
                    chunk = f.read(1 << 16)
                    if not chunk:
                        break
                    self.wfile.write(chunk)

    def common_headers(self, etag, st):
        # The names carry no content hash: keep them, but ask before each use.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(st.st_mtime, usegmt=True))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")


def local_addresses():
    """This machine's IPv4 addresses on its networks (what a phone on the same Wi-Fi can reach)."""
    found = []
    try:
        out = subprocess.run(["hostname", "-I"], capture_output=True, text=True, timeout=5).stdout
        found = [a for a in out.split() if "." in a and not a.startswith("127.")]
    except (OSError, subprocess.SubprocessError):
        pass
    if not found:
        try:
            infos = socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET)
            found = sorted({i[4][0] for i in infos if not i[4][0].startswith("127.")})
        except OSError:
            pass
    return found


def main():
    ap = argparse.ArgumentParser(description="Serve the web build of Zandorinho.")
    ap.add_argument("--host", default="127.0.0.1",
                    help="address to listen on: 127.0.0.1 (this machine only) or 0.0.0.0 (the local network)")
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--dir", default="build-web", help="the folder to serve (scripts/web's output)")
    args = ap.parse_args()
    root = os.path.realpath(args.dir)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit("serve.py: %s has no index.html (run scripts/web first)" % root)
    Handler.root = root
    try:
        httpd = http.server.ThreadingHTTPServer((args.host, args.port), Handler)
    except OSError as e:
        sys.exit("serve.py: cannot listen on %s:%d: %s" % (args.host, args.port, e.strerror))
    port = httpd.server_address[1]
    if args.host in ("0.0.0.0", ""):
        addrs = local_addresses()
        print("Serving the game to the local network. Open one of these on a phone on the same Wi-Fi:")
        for a in addrs or ["(no network address found: see `ip addr`)"]:
            print("  http://%s:%d/" % (a, port) if addrs else "  " + a)
        print("and on this machine http://127.0.0.1:%d/ (Ctrl-C stops)" % port)
    else:
        print("Serving the game on http://%s:%d/ (Ctrl-C stops)" % (args.host, port))
    sys.stdout.flush()
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass
    httpd.server_close()


if __name__ == "__main__":
    main()
