#!/usr/bin/env bash
# Builds the C libraries of the web build (SDL2, SDL2_image, FreeType,
# HarfBuzz, zlib, libpng, SQLite) with emscripten from the archives in
# third_party/, into a cache outside the clone, and prints the cache's install
# prefix on the last line of stdout.
#
# The cache folder is named after the archives' checksums, this script and
# the compiler's version, so a machine that built them once never builds them
# again, and a change to any of them builds a fresh set beside the old one.
#   ZELVI_WEB_CACHE  the cache root (default ${XDG_CACHE_HOME:-$HOME/.cache}/zelvi-web)
#   ZELVI_WEB_JOBS   parallel jobs (default: every core)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
third_party="$root/third_party"
jobs="${ZELVI_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# Every archive must be the one the table names, byte for byte.
(cd "$third_party" && sha256sum --quiet --check SHA256SUMS) >&2 || {
  echo "third_party/: an archive does not match its SHA-256 in SHA256SUMS" >&2
  exit 1
}

emcc_version="$(emcc --version | sed -n 1p)"  # sed reads it all: no broken pipe
key="$( { cat "$third_party/SHA256SUMS"; cat "$0"; echo "$emcc_version"; } | sha256sum | cut -c1-16)"
cache_root="${ZELVI_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvi-web}"
cache="$cache_root/deps-$key"
prefix="$cache/prefix"

if [ -f "$cache/done" ]; then
  echo "$prefix"
  exit 0
fi

echo "Building the web libraries into $cache (once per archive set and compiler)" >&2
rm -rf "$cache"
mkdir -p "$cache/src" "$cache/build" "$prefix"

# emcc's JavaScript passes need Debian's acorn, which a node from elsewhere
# does not look for.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

for archive in "$third_party"/*.tar.xz; do
  tar -xf "$archive" -C "$cache/src"
done

flags="-O2"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF
        -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)

build() {  # name source-folder cmake-arguments...
  local name="$1" src="$2"
  shift 2
  echo "== $name" >&2
  emcmake cmake -S "$cache/src/$src" -B "$cache/build/$name" "${common[@]}" "$@" >"$cache/build/$name.log" 2>&1 ||
    { tail -n 40 "$cache/build/$name.log" >&2; exit 1; }
  cmake --build "$cache/build/$name" -j "$jobs" >>"$cache/build/$name.log" 2>&1 ||
    { tail -n 40 "$cache/build/$name.log" >&2; exit 1; }
  cmake --install "$cache/build/$name" >>"$cache/build/$name.log" 2>&1 ||
    { tail -n 40 "$cache/build/$name.log" >&2; exit 1; }
}

echo "== zlib" >&2
# zlib's CMake file makes a shared and a static library of the same name,
# which emscripten cannot tell apart; its few C files are compiled directly.
zsrc="$cache/src/zlib-1.2.13"
mkdir -p "$cache/build/zlib"
for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
  emcc $flags -DHAVE_UNISTD_H -c "$zsrc/$c.c" -o "$cache/build/zlib/$c.o"
done
mkdir -p "$prefix/lib" "$prefix/include"
emar rcs "$prefix/lib/libz.a" "$cache/build/zlib"/*.o
cp "$zsrc/zlib.h" "$zsrc/zconf.h" "$prefix/include/"
build libpng libpng-1.6.39 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
build freetype freetype-2.12.1 -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
build harfbuzz harfbuzz-6.0.0 -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
build sdl2 SDL2-2.26.5 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build sdl2_image SDL2_image-2.6.3 -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"

echo "== sqlite" >&2
# Single-threaded, as the page is; no extension loading.
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
  -c "$cache/src/sqlite-amalgamation-3.53.2/sqlite3.c" -o "$cache/build/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$cache/build/sqlite3.o"
cp "$cache/src/sqlite-amalgamation-3.53.2/sqlite3.h" "$prefix/include/"

rm -rf "$cache/src" "$cache/build"/*/  # keep the logs, drop the objects
touch "$cache/done"
echo "$prefix"
