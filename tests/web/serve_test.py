#!/usr/bin/env python3
"""tools/web/serve.py on 127.0.0.1: the gzip copy to browsers that take it, WebAssembly's MIME
type, revalidation (304), a stale copy never sent, nothing outside the folder."""
import gzip
import http.client
import os
import subprocess
import sys
import tempfile
import unittest

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web", "serve.py")


class Serve(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="zan_serve_")
        d = cls.tmp.name
        os.mkdir(os.path.join(d, "site"))
        cls.site = os.path.join(d, "site")
        with open(os.path.join(d, "secret.txt"), "w") as f:
            f.write("outside")
        cls.wasm = b"\0asm\1\0\0\0" + bytes(range(256)) * 400
        cls.write("index.html", b"<!doctype html><title>z</title>")
        cls.write("index.wasm", cls.wasm, gz=True)
        cls.write("index.js", b"console.log('new');", gz=True, stale=True)
        cls.proc = subprocess.Popen([sys.executable, SERVE, "--host", "127.0.0.1", "--port", "0", "--dir", cls.site],
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = cls.proc.stdout.readline()
        cls.port = int(line.split("http://127.0.0.1:")[1].split("/")[0])

    @classmethod
    def tearDownClass(cls):
        cls.proc.terminate()
        cls.proc.wait(timeout=10)
        cls.proc.stdout.close()
        cls.tmp.cleanup()

    @classmethod
    def write(cls, name, data, gz=False, stale=False):
        p = os.path.join(cls.site, name)
        with open(p, "wb") as f:
            f.write(data)
        if gz:
            with open(p + ".gz", "wb") as f:
                f.write(gzip.compress(b"old build" if stale else data))
            st = os.stat(p)
            # A stale copy is older than its file, as after a rebuild that did not gzip.
            t = st.st_mtime - 60 if stale else st.st_mtime
            os.utime(p + ".gz", (t, t))

    def get(self, path, headers=None):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        c.request("GET", path, headers=headers or {})
        r = c.getresponse()
        body = r.read()
        c.close()
        return r, body

    def test_gzip_to_browsers_that_accept_it(self):
        r, body = self.get("/index.wasm", {"Accept-Encoding": "gzip, deflate, br"})
        self.assertEqual(r.status, 200)
        self.assertEqual(r.getheader("Content-Type"), "application/wasm")
        self.assertEqual(r.getheader("Content-Encoding"), "gzip")
        self.assertLess(len(body), len(self.wasm))
        self.assertEqual(gzip.decompress(body), self.wasm)
        self.assertEqual(r.getheader("Vary"), "Accept-Encoding")
        r, body = self.get("/index.wasm")
        self.assertIsNone(r.getheader("Content-Encoding"))
        self.assertEqual(body, self.wasm)

    def test_revalidation(self):
        r, _ = self.get("/index.wasm", {"Accept-Encoding": "gzip"})
        self.assertEqual(r.getheader("Cache-Control"), "no-cache")
        etag = r.getheader("ETag")
        self.assertTrue(etag)
        r, body = self.get("/index.wasm", {"Accept-Encoding": "gzip", "If-None-Match": etag})
        self.assertEqual(r.status, 304)
        self.assertEqual(body, b"")
        # The plain and the gzip copy are different bodies: different tags.
        r, _ = self.get("/index.wasm", {"If-None-Match": etag})
        self.assertEqual(r.status, 200)

    def test_stale_copy_is_not_sent(self):
        r, body = self.get("/index.js", {"Accept-Encoding": "gzip"})
        self.assertIsNone(r.getheader("Content-Encoding"))
        self.assertEqual(body, b"console.log('new');")
        self.assertTrue(r.getheader("Content-Type").startswith("text/javascript"))

    def test_index_and_outside(self):
        r, body = self.get("/?seed=3&autoplay")
        self.assertEqual(r.status, 200)
        self.assertTrue(r.getheader("Content-Type").startswith("text/html"))
        for path in ("/../secret.txt", "/%2e%2e/secret.txt", "/nothing.wasm"):
            r, body = self.get(path)
            self.assertEqual(r.status, 404, path)
            self.assertNotIn(b"outside", body)


if __name__ == "__main__":
    unittest.main()
