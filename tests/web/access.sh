#!/usr/bin/env bash
# The page's check for players without a mouse or without sight
# (access_test.mjs) as CTest runs it: access.sh SITE_DIR [--part keys|ear]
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
exec timeout -k 5 290 node "$here/access_test.mjs" --site "$site" "$@"
