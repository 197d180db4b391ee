#!/usr/bin/env bash
# The browser check (page_test.mjs) as CTest runs it:
#   run.sh HEADLESS_RUNNER SITE_DIR INPUTS WORK_DIR [OPTIONS of page_test.mjs]
# CF_WEB_CHECK=offline_test.mjs (or another check of this folder) runs that
# check with the same options instead.
# Installs the npm package it needs on first use (playwright-core, no
# browser download: it drives the system's chromium). Exit 77: nothing to
# check against (no page built, or no chromium or node on this machine).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runner=$1 site=$2 inputs=$3 work=$4
shift 4

if [[ ! -f $site/index.html ]]; then
  echo "SKIP: no web page in $site: build it with 'make web'"
  exit 77
fi
for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool on PATH"; exit 77; }
done
command -v chromium >/dev/null || { echo "SKIP: no chromium on PATH"; exit 77; }

if [[ ! -f $here/node_modules/playwright-core/package.json ]]; then
  echo "installing playwright-core from tests/web/package-lock.json"
  (cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 timeout 180 npm ci --no-audit --no-fund --loglevel=error) || {
    echo "FAIL: npm ci in tests/web did not install playwright-core"
    exit 1
  }
fi
rm -rf "$work"
mkdir -p "$work"
exec timeout -k 5 290 node "$here/${CF_WEB_CHECK:-page_test.mjs}" --headless "$runner" --site "$site" --data "$here/../../data" \
  --inputs "$inputs" --work "$work" --figures "$work/figures.json" "$@"
