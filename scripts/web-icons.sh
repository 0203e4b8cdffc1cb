#!/usr/bin/env bash
# Draws the web app's icons from web/icon.svg into the folder $1.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
for size in 192 512; do
  convert -background none -density 144 "$root/web/icon.svg" -resize "${size}x${size}" "$1/icon-$size.png"
done
