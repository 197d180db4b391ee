#!/usr/bin/env python3
"""Writes the page's help file: the game's own (data/CODEFERR.HLP) with the
pages that speak of the desktop (the keyboard, About) put as the page has
them (web/help_pages.hlp), each a whole page of the help file, under the
same number and title, so the index stays true:
  make_help_file.py CODEFERR_HLP PAGES_HLP OUT"""
import os
import re
import sys
import tempfile

BLOCK = 32     # lines a page takes in the file, the first 7 not shown
WIDTH = 78     # the widest line the help screen shows
HEADER = re.compile(rb"^CODEFERR\.HLP  page (\d+): (.*)$")


def pages_of(path):
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    if lines[-1] == b"":
        lines.pop()
    if len(lines) % BLOCK:
        sys.exit(f"{path}: {len(lines)} lines, not whole pages of {BLOCK}")
    pages = [lines[i:i + BLOCK] for i in range(0, len(lines), BLOCK)]
    for k, page in enumerate(pages):
        if not HEADER.match(page[0]):
            sys.exit(f"{path}: page {k + 1} of the file begins {page[0][:40]!r}")
    return pages


def main(help_file, pages_file, out):
    pages = pages_of(help_file)
    for page in pages_of(pages_file):
        number, title = HEADER.match(page[0]).groups()
        n = int(number)
        if n >= len(pages) or HEADER.match(pages[n][0]).group(2) != title:
            sys.exit(f"{pages_file}: page {n} '{title.decode('cp437')}' is not a page of {help_file}")
        wide = [i for i, line in enumerate(page) if len(line) > WIDTH]
        if wide:
            sys.exit(f"{pages_file}: page {n}, line {wide[0] + 1} is wider than {WIDTH}")
        pages[n] = page
    data = b"\r\n".join(line for page in pages for line in page) + b"\r\n"
    # A new file of our own, renamed into place.
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(os.path.abspath(out)), prefix=".help-")
    with os.fdopen(fd, "wb") as f:
        f.write(data)
    os.replace(tmp, out)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
