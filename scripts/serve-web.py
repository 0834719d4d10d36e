"""A small static file server for the browser build (scripts/serve-web runs it).

    python3 scripts/serve-web.py [--port N] [--host ADDR] [--cert FILE --key FILE] [--ca FILE]
                                 [--log FILE] DIR

Serves DIR with the types browsers insist on (application/wasm, or they refuse to stream-compile
the game; application/manifest+json for the manifest) and with no-cache on every response, so a
new build is fetched at the next reload while an unchanged file is only revalidated (ETag). A
file with a precompressed copy beside it (FILE.br, FILE.gz, written by the build) is sent as that
copy to a browser that accepts its encoding. With --cert and --key it speaks HTTPS; --ca names a
certificate offered at /pocket-arena-ca.crt for a phone to trust. --log writes a line for every
response (status, path, encoding, bytes of body sent), which the tests and scripts/perf-web
read. Prints the address to open,
and where the host listens on every interface, the machine's addresses on the network too.
"""

import argparse
import functools
import http.server
import os
import socket
import ssl
import sys
import urllib.parse

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".png": "image/png",
    ".json": "application/json",
    ".ogg": "audio/ogg",
}
# Best first: what a browser accepts decides which copy it gets.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
CA_PATH = "/pocket-arena-ca.crt"


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    accepted = set()
    for item in (header or "").split(","):
        name, _, params = item.strip().partition(";")
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            accepted.add(name.strip().lower())
    return accepted


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    # HTTP/1.1: browsers keep the connection, and revalidate by ETag only what an HTTP/1.1
    # server sent (every response here says its length, as keeping a connection needs).
    protocol_version = "HTTP/1.1"
    ca_file = None
    log_file = None
    sent = (None, 0)  # the encoding and body length of the response being sent

    def send_response(self, code, message=None):
        self.status = code
        self.sent = (None, 0)
        super().send_response(code, message)

    def write_log(self):
        encoding, length = self.sent
        path = urllib.parse.urlsplit(self.path).path
        with open(self.log_file, "a") as log:
            log.write(f"{int(self.status)} {path} {encoding or '-'} {length}\n")

    def end_headers(self):
        # Revalidate everything: the files change with every build and their names do not.
        self.send_header("Cache-Control", "no-cache")
        # The service worker may control the whole page from its folder.
        if self.path.split("?")[0].endswith("/service-worker.js"):
            self.send_header("Service-Worker-Allowed", "/")
        if self.log_file:
            self.write_log()
        super().end_headers()

    def send_head(self):
        if self.ca_file and urllib.parse.urlsplit(self.path).path == CA_PATH:
            return self.send_file(self.ca_file, "application/x-x509-ca-cert", None, False)
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not urllib.parse.urlsplit(self.path).path.endswith("/"):
                return super().send_head()  # the redirect to the folder's address
            path = os.path.join(path, "index.html")
        if path.endswith("/") or not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        ctype = self.guess_type(path)
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        variants = [(name, path + suffix) for name, suffix in ENCODINGS if os.path.isfile(path + suffix)]
        for name, variant in variants:
            if name in accepted:
                return self.send_file(variant, ctype, name, True)
        return self.send_file(path, ctype, None, bool(variants))

    def send_file(self, path, ctype, encoding, varies):
        try:
            f = open(path, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        try:
            st = os.fstat(f.fileno())
            # Size and time of the very file sent: a new build's file is a new tag, an unchanged
            # one keeps it (the build copies files with their times).
            tag = '"%x-%x%s"' % (st.st_size, st.st_mtime_ns, "-" + encoding if encoding else "")
            if self.not_modified(tag):
                self.send_response(304)
                self.send_header("ETag", tag)
                if varies:
                    self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                f.close()
                return None
            self.send_response(200)
            self.send_header("Content-Type", ctype)
            if encoding:
                self.send_header("Content-Encoding", encoding)
            if varies:
                self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", str(st.st_size))
            self.sent = (encoding, st.st_size)
            self.send_header("Last-Modified", self.date_time_string(st.st_mtime))
            self.send_header("ETag", tag)
            self.end_headers()
            return f
        except BaseException:
            f.close()
            raise

    def not_modified(self, tag):
        # By the tag only: If-Modified-Since counts whole seconds, and a build that changes a
        # file in the second after a browser fetched it would be taken for the old one.
        if "If-None-Match" not in self.headers:
            return False
        return tag in [t.strip() for t in self.headers["If-None-Match"].split(",")]

    def log_message(self, format, *args):
        # Only failures: a page load is a few requests, a level none.
        if len(args) >= 2 and str(args[1]).startswith(("4", "5")):
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # A browser that went away mid-download (a reload, a closed tab) or one that has not
        # accepted the certificate yet drops the connection: nothing to say about it.
        if isinstance(sys.exc_info()[1], (ssl.SSLError, ConnectionError)):
            return
        super().handle_error(request, client_address)


class TlsServer(Server):
    """The handshake happens in the connection's own thread, so a slow phone holds up no one."""

    context = None

    def get_request(self):
        sock, address = super().get_request()
        return self.context.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), address


def network_addresses():
    """This machine's IPv4 addresses others on the network can reach (best effort)."""
    found = set()
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
            # No packet is sent: connecting a datagram socket only picks the outgoing interface.
            probe.connect(("10.255.255.255", 1))
            found.add(probe.getsockname()[0])
    except OSError:
        pass
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            found.add(info[4][0])
    except OSError:
        pass
    return sorted(a for a in found if not a.startswith("127."))


def main():
    parser = argparse.ArgumentParser(description="Serve the browser build.")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--cert", help="the server's certificate (PEM): serve HTTPS")
    parser.add_argument("--key", help="its private key (PEM)")
    parser.add_argument("--ca", help="a certificate to offer at " + CA_PATH)
    parser.add_argument("--log", help="a file to write a line to for every response")
    parser.add_argument("--list-addresses", action="store_true", help="print the network addresses and stop")
    parser.add_argument("directory", nargs="?")
    options = parser.parse_args()
    if options.list_addresses:
        print("\n".join(network_addresses()))
        return 0
    if not options.directory:
        parser.error("the folder to serve is missing")
    if bool(options.cert) != bool(options.key):
        parser.error("--cert and --key go together")

    Handler.ca_file = options.ca
    Handler.log_file = options.log
    handler = functools.partial(Handler, directory=options.directory)
    server_class = TlsServer if options.cert else Server
    if options.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(options.cert, options.key)
        TlsServer.context = context
    try:
        server = server_class((options.host, options.port), handler)
    except OSError as error:
        print(f"serve-web: cannot listen on {options.host}:{options.port}: {error.strerror}", file=sys.stderr)
        return 1
    port = server.server_address[1]
    if options.host in ("0.0.0.0", ""):
        hosts = ["127.0.0.1"] + network_addresses()
    else:
        hosts = [options.host]
    scheme = "https" if options.cert else "http"
    for host in hosts:
        print(f"Pocket Arena: {scheme}://{host}:{port}/", flush=True)
    print("serve-web: Ctrl+C stops the server", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
