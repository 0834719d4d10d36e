"""A small static file server for the browser build (scripts/serve-web runs it).

    python3 scripts/serve-web.py [--port N] [--host ADDR] DIR

Serves DIR with the types browsers insist on (application/wasm, or they refuse to stream-compile
the game; application/manifest+json for the manifest) and with no-cache on every response, so a
new build is fetched at the next reload. Prints the address to open, and where the host listens on
every interface, the machine's addresses on the network too.
"""

import argparse
import functools
import http.server
import socket
import sys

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
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        # Revalidate everything: the files change with every build and their names do not.
        self.send_header("Cache-Control", "no-cache")
        # The service worker may control the whole page from its folder.
        if self.path.split("?")[0].endswith("/service-worker.js"):
            self.send_header("Service-Worker-Allowed", "/")
        super().end_headers()

    def log_message(self, format, *args):
        # Only failures: a page load is a few requests, a level none.
        if len(args) >= 2 and str(args[1]).startswith(("4", "5")):
            super().log_message(format, *args)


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
    parser.add_argument("directory")
    options = parser.parse_args()

    handler = functools.partial(Handler, directory=options.directory)
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    try:
        server = http.server.ThreadingHTTPServer((options.host, options.port), handler)
    except OSError as error:
        print(f"serve-web: cannot listen on {options.host}:{options.port}: {error.strerror}", file=sys.stderr)
        return 1
    port = server.server_address[1]
    if options.host in ("0.0.0.0", ""):
        hosts = ["127.0.0.1"] + network_addresses()
    else:
        hosts = [options.host]
    for host in hosts:
        print(f"Pocket Arena: http://{host}:{port}/", flush=True)
    print("serve-web: Ctrl+C stops the server", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
