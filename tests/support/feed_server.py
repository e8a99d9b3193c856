#!/usr/bin/env python3
"""A release feed for the update check's tests, over HTTPS with a certificate of a test CA.

Makes, in DIR, a test CA (ca.pem) and a server certificate it signed for localhost and the names
given with --name; a second CA that nobody trusts and a certificate of its own. Then
serves, until killed:
  https  the feed, with a certificate of the test CA
  plain  the same over plain HTTP (where a redirect must not lead)
  rogue  the same with the untrusted certificate
and writes "https N", "plain N" and "rogue N" (the ports) to DIR/ports once all three listen.
Every request is logged to DIR/requests.log as "SERVER PATH USER-AGENT", and to DIR/requests.times
as "SECONDS-SINCE-1970 SERVER PATH".

The feed is at /dl/releases.json under a prefix that says how to answer:
  (none), /newer  a feed whose latest version is 1.4.0
  /big            a feed past 1 MiB, with its length announced
  /flood          a feed past 1 MiB, sent without a length until the client stops reading
  /silent         accepts the request and never answers
  /to-plain       redirects to the plain server's /newer feed
  /to-https       redirects to this server's /newer feed
  /error          status 500 with a newer feed as its body
"""
import argparse
import http.server
import json
import os
import socket
import ssl
import subprocess
import sys
import threading
import time

FEED = json.dumps({"latest": {"version": "1.4.0"}}).encode()
BIG = json.dumps({"latest": {"version": "1.4.0"}, "pad": "x" * (1200 * 1024)}).encode()
LOG_LOCK = threading.Lock()


def openssl(*args, cwd):
    subprocess.run(["openssl", *args], cwd=cwd, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def make_ca(cwd, name, subject):
    openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", f"{name}-key.pem", "-out", f"{name}.pem", "-days", "2", "-subj", subject,
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign", cwd=cwd)


def make_leaf(cwd, name, ca, names):
    # Not 127.0.0.1: a request to the bare address is one for a name the certificate lacks.
    alt = ",".join(["DNS:localhost"] + [f"DNS:{n}" for n in names])
    with open(os.path.join(cwd, f"{name}.ext"), "w") as ext:
        ext.write(f"subjectAltName={alt}\nbasicConstraints=CA:FALSE\n"
                  "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n")
    openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", f"{name}-key.pem", "-out", f"{name}.csr", "-subj", "/CN=localhost", cwd=cwd)
    openssl("x509", "-req", "-in", f"{name}.csr", "-CA", f"{ca}.pem", "-CAkey", f"{ca}-key.pem",
            "-CAcreateserial", "-out", f"{name}.pem", "-days", "2", "-extfile", f"{name}.ext",
            cwd=cwd)


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        server = self.server
        with LOG_LOCK, open(os.path.join(server.dir, "requests.log"), "a") as log, open(
                os.path.join(server.dir, "requests.times"), "a") as times:
            log.write(f"{server.label} {self.path} {self.headers.get('User-Agent')}\n")
            times.write(f"{time.time():.3f} {server.label} {self.path}\n")
        prefix = self.path[: -len("/dl/releases.json")] if self.path.endswith(
            "/dl/releases.json") else None
        try:
            if prefix in ("", "/newer"):
                self.answer(200, FEED)
            elif prefix == "/big":
                self.answer(200, BIG)
            elif prefix == "/flood":
                self.send_response(200)
                self.send_header("Content-Type", "application/json")
                self.end_headers()
                for start in range(0, len(BIG), 64 * 1024):
                    self.wfile.write(BIG[start:start + 64 * 1024])
            elif prefix == "/silent":
                time.sleep(120)
            elif prefix == "/to-plain":
                self.redirect(f"http://127.0.0.1:{server.ports['plain']}/newer/dl/releases.json")
            elif prefix == "/to-https":
                self.redirect(f"https://localhost:{server.ports['https']}/newer/dl/releases.json")
            elif prefix == "/error":
                self.answer(500, FEED)
            else:
                self.answer(404, b"not here")
        except OSError:
            pass  # the client gave up

    def answer(self, status, body):
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def redirect(self, location):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    address_family = socket.AF_INET


def serve(label, port, directory, ports, cert=None):
    server = Server(("127.0.0.1", port), Handler)
    server.label, server.dir, server.ports = label, directory, ports
    if cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(os.path.join(directory, f"{cert}.pem"),
                                os.path.join(directory, f"{cert}-key.pem"))
        # The handshake happens in the request's own thread, not in the accepting loop.
        server.socket = context.wrap_socket(server.socket, server_side=True,
                                            do_handshake_on_connect=False)
    ports[label] = server.server_address[1]
    threading.Thread(target=server.serve_forever, daemon=True).start()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--port", type=int, default=0, help="the HTTPS server's port")
    parser.add_argument("--name", action="append", default=[])
    args = parser.parse_args()
    os.makedirs(args.dir, exist_ok=True)
    make_ca(args.dir, "ca", "/CN=QuillMarch Test CA")
    make_leaf(args.dir, "server", "ca", args.name)
    make_ca(args.dir, "rogue-ca", "/CN=Nobody Trusts This CA")
    make_leaf(args.dir, "rogue", "rogue-ca", args.name)

    ports = {}
    serve("https", args.port, args.dir, ports, cert="server")
    serve("plain", 0, args.dir, ports)
    serve("rogue", 0, args.dir, ports, cert="rogue")
    text = "".join(f"{k} {v}\n" for k, v in ports.items())
    with open(os.path.join(args.dir, "ports.tmp"), "w") as f:
        f.write(text)
    os.replace(os.path.join(args.dir, "ports.tmp"), os.path.join(args.dir, "ports"))
    sys.stdout.write(text)
    sys.stdout.flush()
    while True:
        time.sleep(3600)


if __name__ == "__main__":
    main()
