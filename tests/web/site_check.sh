#!/usr/bin/env bash
# The browser checks that open the built page alone, as CTest runs them:
#   site_check.sh SITE_DIR [OPTIONS of the check]
# the coach's (coach_test.mjs, --measure 1 to time the expert in the page),
# or, with CF_WEB_CHECK=challenge_test.mjs or access_test.mjs (--part
# keys|ear), that check of this folder instead.
# Exit 77: no page built, or no chromium or node here.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$1
shift
[[ -f $site/index.html ]] || { echo "SKIP: no web page in $site: build it with 'make web'"; exit 77; }
for tool in node npm chromium; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool on PATH"; exit 77; }
done
if [[ ! -f $here/node_modules/playwright-core/package.json ]]; then
  (cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 timeout 180 npm ci --no-audit --no-fund --loglevel=error)
fi
exec timeout -k 5 290 node "$here/${CF_WEB_CHECK:-coach_test.mjs}" --site "$site" "$@"
