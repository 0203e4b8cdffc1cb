#!/usr/bin/env bash
# Gathers the fonts the browser build bundles (the desktop's faces, from
# Debian's font packages) into a cached folder and prints its path on the
# last line. The CJK face is cut down with fonttools to the characters of
# the game's own texts in Japanese, Korean and Chinese plus the kana, so the
# first download stays small; other CJK characters (a typed name) show as
# missing-glyph boxes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
noto=/usr/share/fonts/truetype/noto
roboto=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF
comfortaa=/usr/share/fonts/truetype/comfortaa
cjk=/usr/share/fonts/opentype/noto
plain=(
  "$roboto/Roboto-Regular.ttf" "$roboto/Roboto-Bold.ttf" "$roboto/Roboto-Black.ttf"
  "$comfortaa/Comfortaa-Bold.ttf"
  "$noto/NotoSans-Regular.ttf" "$noto/NotoSans-Bold.ttf"
  "$noto/NotoSansThai-Regular.ttf" "$noto/NotoSansThai-Bold.ttf"
  "$noto/NotoSansDevanagari-Regular.ttf" "$noto/NotoSansDevanagari-Bold.ttf"
  "$noto/NotoSansBengali-Regular.ttf" "$noto/NotoSansBengali-Bold.ttf"
  "$noto/NotoSansArabic-Regular.ttf" "$noto/NotoSansArabic-Bold.ttf"
  "$noto/NotoSansHebrew-Regular.ttf" "$noto/NotoSansHebrew-Bold.ttf"
)
texts=("$root"/game/text/catalogue/ja.tsv "$root"/game/text/catalogue/ko.tsv
       "$root"/game/text/catalogue/zhHans.tsv "$root"/game/text/catalogue/zhHant.tsv)

key="$( { sha256sum "${plain[@]}" "$cjk/NotoSansCJK-Regular.ttc" "$cjk/NotoSansCJK-Bold.ttc" "${texts[@]}" "$0"; } |
        sha256sum | cut -c1-16)"
cache="${ZELVI_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvi-web}/fonts-$key"
if [ -f "$cache/done" ]; then
  echo "$cache/fonts"
  exit 0
fi
rm -rf "$cache"
mkdir -p "$cache/fonts"
cp "${plain[@]}" "$cache/fonts/"
# The characters: the texts, the kana, CJK punctuation and full-width forms.
cat "${texts[@]}" >"$cache/cjk-text.txt"
for weight in Regular Bold; do
  # Face 0 of the collection is the Japanese one; every face has the same glyph set.
  pyftsubset "$cjk/NotoSansCJK-$weight.ttc" --font-number=0 --text-file="$cache/cjk-text.txt" \
    --unicodes="U+3000-30FF,U+FF00-FFEF" --layout-features='*' --no-hinting \
    --output-file="$cache/fonts/NotoSansCJK-$weight.otf" >&2
done
touch "$cache/done"
echo "$cache/fonts"
