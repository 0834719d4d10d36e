"""Writes FILE.br and FILE.gz beside every file of the page that compresses, so that a server
can send them as they are (scripts/serve-web does; docs/web.md says how for any static host).

    python3 precompress.py SITE_DIR RECORD

Brotli at its best quality and gzip -9, with Debian's `brotli` and `gzip`. RECORD (outside the
site) keeps the digest each file had when it was compressed: a file whose contents did not
change keeps its copies, so a rebuild compresses only what changed. Copies whose file is gone
are removed. Images and music are compressed already and get none.
"""

import hashlib
import json
import os
import subprocess
import sys

COMPRESSED = (".br", ".gz")
ALREADY_COMPRESSED = (".png", ".ogg", ".jpg", ".webp", ".woff2")


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def compress(path):
    br, gz = path + ".br", path + ".gz"
    subprocess.run(["brotli", "--force", "--quality=11", "--output=" + br + ".new", path], check=True)
    os.replace(br + ".new", br)
    with open(gz + ".new", "wb") as out:
        subprocess.run(["gzip", "-9", "--no-name", "--stdout", path], stdout=out, check=True)
    os.replace(gz + ".new", gz)


def main():
    if len(sys.argv) != 3:
        print("usage: precompress.py SITE_DIR RECORD", file=sys.stderr)
        return 2
    site, record_path = sys.argv[1:]
    try:
        with open(record_path) as f:
            record = json.load(f)
    except (OSError, ValueError):
        record = {}
    done = {}
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            if name.endswith(".new"):
                os.remove(path)  # left by a build that stopped half-way
            elif name.endswith(COMPRESSED):
                if not os.path.exists(path[:-3]):
                    os.remove(path)
            elif not name.endswith(ALREADY_COMPRESSED):
                key = os.path.relpath(path, site)
                done[key] = digest(path)
                if record.get(key) != done[key] or not (os.path.exists(path + ".br") and os.path.exists(path + ".gz")):
                    compress(path)
    with open(record_path + ".new", "w") as f:
        json.dump(done, f, indent=0, sort_keys=True)
    os.replace(record_path + ".new", record_path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
