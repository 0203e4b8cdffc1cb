#!/usr/bin/env bash
# Builds the browser version into build-web/: a static folder (index.html,
# index.js, index.wasm, index.data with the fonts, a web app manifest, icons
# and a service worker) that any web server can serve.
#   bash scripts/web.sh           build
#   bash scripts/web.sh --serve   build, then serve it on localhost and print the address
# Libraries are built once into a cache outside the clone (scripts/web-deps.sh).
# ZELVI_WEB_CMAKE_ARGS adds settings to the page's build (the browser tests
# pass on the desktop build's -DZELVI_DEBUG_LOG).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
serve=0
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    *) echo "usage: bash scripts/web.sh [--serve]" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"

# Builds in other folders of this machine share the library and font caches:
# one fills a missing cache while the others wait, instead of emptying each
# other's folder.
cache_root="${ZELVI_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvi-web}"
mkdir -p "$cache_root"
exec 9>"$cache_root/caches.lock"
flock 9
prefix="$(bash scripts/web-deps.sh 9>&- | tail -n 1)"
fonts="$(bash scripts/web-fonts.sh 9>&- | tail -n 1)"
flock -u 9
exec 9>&-
obj="${ZELVI_WEB_OBJ:-build-web-obj}"
out="${ZELVI_WEB_OUT:-build-web}"
mkdir -p "$obj"

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S . -B "$obj" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -DZELVI_WEB_PREFIX="$prefix" -DZELVI_WEB_FONTS="$fonts" ${ZELVI_WEB_CMAKE_ARGS:-} >/dev/null
cmake --build "$obj" --target zelvi -j "$(nproc 2>/dev/null || echo 2)"

rm -rf "$out.tmp"
mkdir -p "$out.tmp"
cp "$obj"/index.js "$obj"/index.wasm "$obj"/index.data "$out.tmp/"
sed 's|{{{ SCRIPT }}}|<script src="index.js" async></script>|' web/shell.html >"$out.tmp/index.html"
cp web/manifest.webmanifest "$out.tmp/"
bash scripts/web-icons.sh "$out.tmp"
# The service worker caches exactly this build: its version is the files' checksum.
version="$(cd "$out.tmp" && cat index.html index.js index.wasm index.data manifest.webmanifest | sha256sum | cut -c1-16)"
sed "s/@VERSION@/$version/" web/service-worker.js >"$out.tmp/service-worker.js"
rm -rf "$out"
mv "$out.tmp" "$out"
echo "Built $out/ ($(du -sh "$out" | cut -f1))"

if [ "$serve" = 1 ]; then
  exec node web/serve.mjs "$out"
fi
