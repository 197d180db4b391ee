#!/usr/bin/env bash
# The committed opening books in data/book are what tools/solver/make_book
# makes now, byte for byte: after a change to the solver, run
#   make books
# and commit the result. The test build remakes the quick settings named
# (SETTINGS...); `make books-check` remakes all six (about 9 minutes).
#   books_test.sh MAKE_BOOK SETTING...
set -u
tool="$1"
shift
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$tool" "$work" "$@" 2>"$work/log" || { cat "$work/log" >&2; echo "FAIL: make_book exited $?" >&2; exit 1; }
for setting in "$@"; do
  cmp "$work/expert-$setting.book" "$root/data/book/expert-$setting.book" ||
    { echo "FAIL: data/book/expert-$setting.book differs from the book make_book makes" >&2; exit 1; }
done
cat "$work/log"
echo "books: $* as make_book makes them"
