#!/usr/bin/env bash
# Installs what the build, the game and the tests need from Debian's archive.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  # A faster linker; the build falls back to the default one without it.
  lld
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libsqlite3-dev libfontconfig-dev libfreetype-dev libharfbuzz-dev libthai-dev
  libopenal-dev libsndfile1-dev
  # Screenshots are encoded row by row straight from the frame.
  libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-noto-cjk fonts-roboto fonts-dejavu-core fonts-noto-color-emoji
  # The display face of titles and big numbers.
  fonts-comfortaa
  xvfb xauth x11-utils imagemagick
  # The browser build (scripts/web.sh) and its tests in a headless browser.
  emscripten chromium chromium-driver fonttools
  # scripts/format.sh
  clang-format
  # Sanitizer and fuzzer builds (clang, libFuzzer, readable reports), icons
  # rendered at build time, the package and its checks.
  clang libclang-rt-dev llvm
  desktop-file-utils appstream-util librsvg2-bin dpkg-dev
)
# Node and npm may come from elsewhere than Debian; Debian's are installed
# only when there is none.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
# A mirror that answers slowly or drops a connection once is tried again.
retries=(-o Acquire::Retries=5)
$SUDO apt-get "${retries[@]}" update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get "${retries[@]}" install -y -qq --no-install-recommends "${missing[@]}"
