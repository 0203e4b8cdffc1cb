#!/usr/bin/env bash
# Installs the browser tests' one npm package (playwright-core, which drives
# Debian's chromium and never downloads a browser) into a cache outside the
# clone, keyed by tests/web/package.json, and prints its node_modules folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
key="$(sha256sum "$root/tests/web/package.json" | cut -c1-16)"
dir="${ZELVI_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvi-web}/node-$key"
# The browser tests run side by side and each asks for the package: one
# installs it while the others wait for it, instead of all of them emptying
# and filling the same folder at once.
mkdir -p "$(dirname "$dir")"
exec 9>"$dir.lock"
flock 9
if [ ! -f "$dir/done" ]; then
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$root/tests/web/package.json" "$dir/"
  # No browser download, whatever the package's install step would like.
  (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --ignore-scripts >&2)
  touch "$dir/done"
fi
echo "$dir/node_modules"
