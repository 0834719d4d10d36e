"""Puts the folder NEW in the place of TARGET in one step, so that a server serving TARGET finds
either the old folder whole or the new one whole, never a mix or nothing:

    python3 scripts/swap-folder.py NEW TARGET

Linux's renameat2(RENAME_EXCHANGE) swaps the two names atomically; the old folder is then at
NEW and is removed. Where the call is missing (another kernel, a file system without it) the
old folder is renamed away first and the new one renamed in, which leaves TARGET missing for a
moment (a request then gets 404, never a half-written file).
"""

import ctypes
import errno
import os
import shutil
import sys

AT_FDCWD = -100
RENAME_EXCHANGE = 2


def exchange(a, b):
    libc = ctypes.CDLL(None, use_errno=True)
    renameat2 = getattr(libc, "renameat2", None)
    if renameat2 is None:
        return False
    if renameat2(AT_FDCWD, os.fsencode(a), AT_FDCWD, os.fsencode(b), RENAME_EXCHANGE) == 0:
        return True
    code = ctypes.get_errno()
    if code in (errno.EINVAL, errno.ENOSYS, errno.ENOTSUP):
        return False
    raise OSError(code, os.strerror(code), b)


def main():
    if len(sys.argv) != 3:
        print("usage: swap-folder.py NEW TARGET", file=sys.stderr)
        return 2
    new, target = sys.argv[1:]
    if not os.path.isdir(new):
        print(f"swap-folder: {new} is not a folder", file=sys.stderr)
        return 1
    if os.path.isdir(target) and not os.path.islink(target) and exchange(new, target):
        shutil.rmtree(new)
        return 0
    old = target + ".old"
    shutil.rmtree(old, ignore_errors=True)
    if os.path.lexists(target):
        os.rename(target, old)
    os.rename(new, target)
    shutil.rmtree(old, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
