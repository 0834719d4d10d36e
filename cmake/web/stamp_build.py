"""Gives one build's script, program and data package the same build id, so that neither the page
nor the service worker ever runs a mix of two builds.

    python3 stamp_build.py PROGRAM_DIR SITE_DIR ID_FILE

Reads pocket-arena.js, .wasm and .data as the link and the packager wrote them in PROGRAM_DIR and
writes them, stamped, into SITE_DIR; the id goes to ID_FILE as well (the service worker's
template takes it from there). The id is made from the three files' contents, so the same build
gets the same id. It is written:
  - into the .js, in place of the placeholder of engine/app/web/one-build.js;
  - into the .wasm, as a custom section "pa-build" that ends the file;
  - into the .data, as the package's last file, /build-id (packed as zeros of the id's length).
The page compares the three when it starts; the service worker reads the last bytes of the .wasm
and the .data and searches the .js before it keeps a set of files.
"""

import hashlib
import os
import re
import sys

PLACEHOLDER = b"@PA_BUILD_ID@"
ID_LENGTH = 16
SECTION = b"pa-build"


def leb128(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def fail(message):
    print(f"stamp_build: {message}", file=sys.stderr)
    sys.exit(1)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    # Through a new file, so that nothing ever reads a half-written one.
    with open(path + ".new", "wb") as f:
        f.write(data)
    os.replace(path + ".new", path)


def main():
    if len(sys.argv) != 4:
        fail("usage: stamp_build.py PROGRAM_DIR SITE_DIR ID_FILE")
    program, site, id_file = sys.argv[1:]
    script = read(os.path.join(program, "pocket-arena.js"))
    module = read(os.path.join(program, "pocket-arena.wasm"))
    data = read(os.path.join(program, "pocket-arena.data"))

    if script.count(PLACEHOLDER) != 1:
        fail("pocket-arena.js must hold the build id's placeholder once (engine/app/web/one-build.js)")
    # The packager's table of contents: the id's file must be the package's last bytes.
    entry = re.search(rb'"filename":\s*"/build-id",\s*"start":\s*(\d+),\s*"end":\s*(\d+)', script)
    if not entry:
        fail("the data package has no /build-id file")
    start, end = int(entry.group(1)), int(entry.group(2))
    if end != len(data) or end - start != ID_LENGTH or data[start:] != b"0" * ID_LENGTH:
        fail(f"/build-id must be the data package's last {ID_LENGTH} bytes, zeros (it is {start}..{end} of {len(data)})")

    digest = hashlib.sha256()
    for part in (script, module, data):
        digest.update(hashlib.sha256(part).digest())
    build_id = digest.hexdigest()[:ID_LENGTH].encode()

    payload = leb128(len(SECTION)) + SECTION + build_id
    section = b"\x00" + leb128(len(payload)) + payload

    os.makedirs(site, exist_ok=True)
    write(os.path.join(site, "pocket-arena.js"), script.replace(PLACEHOLDER, build_id))
    write(os.path.join(site, "pocket-arena.wasm"), module + section)
    write(os.path.join(site, "pocket-arena.data"), data[:start] + build_id)
    write(id_file, build_id + b"\n")


if __name__ == "__main__":
    main()
