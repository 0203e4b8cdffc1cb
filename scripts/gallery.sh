#!/usr/bin/env bash
# Screenshots of every screen and overlay of the game, in English and in
# Russian (the information screens in Japanese too), at four shapes: a phone
# (1080 x 1920), a tall phone (1080 x 2340), a tablet (1536 x 2048) and a
# desktop window resized mid-run to 900 x 700.
#
#   scripts/gallery.sh [OUT_DIR]        (default: out/gallery)
#
# The pictures land in OUT_DIR/<language>/<shape>/<walk>-<step>.png. Each
# walk is a headless script run on a fresh data folder with --seed 1, so the
# gallery is the same on every run. The game is built first, in
# build-gallery (or ZELVI_GALLERY_BUILD), when it is missing or out of date.
#
# To add a screen: write a function walk_<name> that prints its script (see
# below), add <name> to WALKS, and optionally a prepare_<name> that readies
# the data folder, an options_<name> that prints more command-line options
# and a languages_<name> that prints the languages it runs in instead of
# LANGUAGES. In a walk, @SHOT@ is the picture prefix and @RESIZE@ the
# point where the desktop window is resized (nothing for the other shapes).
#
# Beside the walks, the store capture (zelvi --capture) of the same languages
# puts its eight shots at the phone, tall and tablet shapes in as
# store-0.png … store-7.png (ZELVI_GALLERY_STORE=0 leaves them out).
set -u

ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-"$ROOT/out/gallery"}
BUILD=${ZELVI_GALLERY_BUILD:-"$ROOT/build-gallery"}
LANGUAGES=${ZELVI_GALLERY_LANGUAGES:-"en ru"}
WALKS=${ZELVI_GALLERY_WALKS:-"start settings config game usercards info apps"}
# name:WIDTHxHEIGHT, or name:WIDTHxHEIGHT>WIDTHxHEIGHT for a window resized mid-run.
SHAPES=${ZELVI_GALLERY_SHAPES:-"phone:1080x1920 tall:1080x2340 tablet:1536x2048 desktop:1080x1920>900x700"}

# ---------------------------------------------------------------- the walks

walk_start() {
    cat <<'W'
wait 0.2
@RESIZE@
expect name:ButtonPlay
screenshot @SHOT@start.png
click name:ButtonHowTo
wait 0.6
screenshot @SHOT@start-howto.png
click name:ButtonCloseHowTo
wait 0.6
key back
W
}

# From the fifth start on the start screen shows the feedback heart.
prepare_start() {
    local data=$1 i
    for i in 1 2 3 4; do
        printf 'key back\n' >"$data.quit"
        run_zelvi "$data" 1080 1920 "$data.quit" >/dev/null 2>&1
    done
}

walk_settings() {
    cat <<'W'
click name:ButtonSettings
wait 0.2
@RESIZE@
expect name:LanguageList
screenshot @SHOT@settings.png
key back
wait 0.2
key back
W
}

walk_config() {
    cat <<'W'
click name:ButtonPlay
wait 0.3
@RESIZE@
type name:InputField Ana
click name:AddPlayer
type name:InputField#2 Maximiliano Alejandro de la Cruz
click name:AddPlayer
type name:InputField#3 Cleo
click name:AddPlayer
wait 0.3
screenshot @SHOT@config.png
click name:Colour#1
wait 0.4
expect name:ColorChooser
screenshot @SHOT@config-colour-chooser.png
key back
wait 0.3
click name:ButtonPlay
wait 0.3
expect name:MessageBox
screenshot @SHOT@config-message-box.png
key back
W
}

# One round with three players: Ana's trip (guesses of Ben and Cleo), with
# the menu and the ranking opened on the way, then the other trips to the
# final ranking.
walk_game() {
    cat <<'W'
click name:ButtonPlay
wait 0.3
@RESIZE@
type name:InputField Ana
click name:AddPlayer
type name:InputField#2 Ben
click name:AddPlayer
type name:InputField#3 Cleo
drag name:Handle -1200 0
click name:ButtonPlay
wait 0.6
expect name:NextPlayerOverlay
screenshot @SHOT@game-handover.png
click name:NextPlayerOverlay
wait 0.6
screenshot @SHOT@game-card-trip-player.png
click name:Choice1
wait 0.6
click name:NextPlayerOverlay
wait 0.6
screenshot @SHOT@game-card-guessing-player.png
click Canvas/SafeAreaPanel/Header/ButtonMenu
wait 0.6
expect name:MenuOverlay
screenshot @SHOT@game-menu.png
click name:ButtonResume
wait 0.6
click Canvas/SafeAreaPanel/Header/ButtonRanking
wait 0.6
expect name:TitleCurrentPoints
screenshot @SHOT@game-ranking.png
click name:ButtonOk
wait 0.6
click name:Choice1
wait 0.6
click name:NextPlayerOverlay
wait 0.6
click name:Choice2
wait 0.6
expect name:TripResult
screenshot @SHOT@game-trip-result.png
click name:ButtonContinue
wait 0.6
W
    # The trips of Ben and Cleo: the hand-over, the answer, two guesses.
    local trip
    for trip in 2 3; do
        cat <<'W'
click name:NextPlayerOverlay
wait 0.6
click name:Choice1
wait 0.6
click name:NextPlayerOverlay
wait 0.6
click name:Choice1
wait 0.6
click name:NextPlayerOverlay
wait 0.6
click name:Choice2
wait 0.6
click name:ButtonContinue
wait 0.6
W
    done
    cat <<'W'
expect name:TitleFinalPoints
screenshot @SHOT@game-final-ranking.png
click name:ButtonOk
wait 0.3
key back
W
}

# The group list, the group editor, the card editor and its preview, and the
# message of a pasted group, on a store with two groups of the language's own
# cards (made with --import-group before the first start).
walk_usercards() {
    cat <<'W'
click name:ButtonPlay
wait 0.3
click name:ButtonEditCards
wait 0.3
@RESIZE@
expect name:GroupList
screenshot @SHOT@grouplist.png
click name:GroupRow#2
wait 0.3
screenshot @SHOT@editgroup.png
click name:CardRow#2
wait 0.3
screenshot @SHOT@editcard.png
click name:ButtonPreview
wait 0.4
expect name:PreviewOverlay
screenshot @SHOT@editcard-preview.png
key back
click name:ButtonContinue
wait 0.3
click name:ButtonCopyGroup
wait 0.2
click name:ButtonContinue
wait 0.3
click name:ButtonPasteGroup
wait 0.3
expect name:MessageBox
screenshot @SHOT@grouplist-pasted.png
click name:ButtonAccept
click name:ButtonContinue
wait 0.3
key back
W
}

prepare_usercards() {
    local data=$1 file="$work/usercards-$lang.zelvi"
    if [ "$lang" = ru ]; then
        cat >"$file" <<'G'
app:Zelvi
version:1
title:Вечеринка у Маши
question:Что я возьму с собой на необитаемый остров?
answer:Книгу
answer:Радио
answer:Футбольный мяч
answer:Нож
answer:Я возьму с собой @@
selected:true
question:Какое блюдо я закажу в незнакомом ресторане, если меню только на японском, а официант не говорит ни на одном языке, кроме японского?
answer:Первое в меню
answer:Самое дорогое
answer:То же, что за соседним столиком
answer:
answer:
selected:true
question:Чай или кофе?
answer:Чай
answer:Кофе
answer:
answer:
answer:
selected:false
G
    else
        cat >"$file" <<'G'
app:Zelvi
version:1
title:Friday night at Masha's
question:What would I take to a desert island?
answer:A book
answer:A radio
answer:A soccer ball
answer:A knife
answer:I would take @@
selected:true
question:What would I order in a restaurant where the menu is only in Japanese and the waiter speaks no other language at all?
answer:The first dish on the menu
answer:The most expensive one
answer:Whatever the next table is having
answer:
answer:
selected:true
question:Tea or coffee?
answer:Tea
answer:Coffee
answer:
answer:
answer:
selected:false
G
    fi
    "$BUILD/zelvi" --data-dir "$data" --import-group "$file" >/dev/null 2>&1
    printf 'app:Zelvi\nversion:1\ntitle:\nquestion:?\nanswer:1\nanswer:2\n' >"$file.empty"
    "$BUILD/zelvi" --data-dir "$data" --import-group "$file.empty" >/dev/null 2>&1
}

# The about screen with a long licence in its details overlay (at its top
# and scrolled down), and the feedback screen, which the heart of the fifth
# start opens. The credit's row reads differently in each language.
walk_info() {
    local credit="· LibThai library - (view details)"
    [ "$lang" = ru ] && credit="· Библиотека LibThai - (подробнее)"
    cat <<W
wait 0.2
@RESIZE@
click name:FeedbackHeart
wait 0.3
expect name:ButtonRate
screenshot @SHOT@feedback.png
key back
wait 0.3
click name:ButtonSettings
wait 0.3
click name:ButtonAbout
wait 0.3
expect name:AboutList
screenshot @SHOT@about.png
drag name:AboutScroll 0 -1400
wait 1.0
screenshot @SHOT@about-end.png
drag name:AboutScroll 0 1400
wait 1.0
click "text:$credit"
wait 0.3
expect name:DetailsOverlay
screenshot @SHOT@about-details.png
drag name:DetailsScroll 0 -1200
wait 1.0
screenshot @SHOT@about-details-scrolled.png
key back
wait 0.2
key back
wait 0.2
key back
W
}
prepare_info() { prepare_start "$@"; }
# The information screens in Japanese as well: the longest texts of the
# catalogue's other scripts.
languages_info() { echo "en ru ja"; }

# The maker's app catalogue, which no screen of this game opens: it is empty.
walk_apps() {
    cat <<'W'
wait 0.2
@RESIZE@
screenshot @SHOT@apps.png
key back
wait 0.2
key back
W
}
options_apps() { echo "--scene Apps"; }
languages_apps() { echo "en ru ja"; }

# ---------------------------------------------------------------- machinery

locale_of() {
    case $1 in
        en) echo en_US.UTF-8 ;;
        ru) echo ru_RU.UTF-8 ;;
        ja) echo ja_JP.UTF-8 ;;
        uk) echo uk_UA.UTF-8 ;;
        vi) echo vi_VN.UTF-8 ;;
        de) echo de_DE.UTF-8 ;;
        hi) echo hi_IN.UTF-8 ;;
        th) echo th_TH.UTF-8 ;;
        tr) echo tr_TR.UTF-8 ;;
        pl) echo pl_PL.UTF-8 ;;
        *) echo "$1" ;;
    esac
}

# run_zelvi DATA WIDTH HEIGHT SCRIPT [OPTIONS...]: one headless run in the
# current language (GALLERY_LOCALE), at time scale 10 so that the match's
# motion has ended when a shot is taken.
run_zelvi() {
    local data=$1 width=$2 height=$3 script=$4
    shift 4
    LC_ALL=${GALLERY_LOCALE:-en_US.UTF-8} LANG=${GALLERY_LOCALE:-en_US.UTF-8} LANGUAGE= \
        "$BUILD/zelvi" --headless --seed 1 --time-scale 10 --data-dir "$data" --size "$width" "$height" --script "$script" "$@"
}

# Whether the walk runs in this language: every walk in LANGUAGES, a walk
# with languages_<walk> in those.
walk_in_language() {
    local walk=$1 language=$2 l
    local wanted=$LANGUAGES
    if declare -F "languages_$walk" >/dev/null; then wanted=$("languages_$walk"); fi
    for l in $wanted; do [ "$l" = "$language" ] && return 0; done
    return 1
}

build() {
    if [ ! -f "$BUILD/build.ninja" ] && [ ! -f "$BUILD/Makefile" ]; then
        local generator=()
        command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
        cmake -S "$ROOT" -B "$BUILD" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DBUILD_TESTING=OFF -DZELVI_BENCHMARKS=OFF >/dev/null || return 1
    fi
    # At most eight jobs: the gallery is often built beside other builds.
    local jobs
    jobs=$(nproc 2>/dev/null || echo 4)
    [ "$jobs" -gt 8 ] && jobs=8
    cmake --build "$BUILD" --target zelvi -j"$jobs" >/dev/null || return 1
}

# The store capture of the gallery's languages, its shots copied in as
# <language>/<shape>/store-N.png. Answers 1 when the capture failed.
store_shots() {
    [ "${ZELVI_GALLERY_STORE:-1}" = 0 ] && return 0
    local store="$work/store" languages
    languages=$(echo $LANGUAGES | tr ' ' ',')
    if ! "$BUILD/zelvi" --headless --capture --languages "$languages" --resolutions 9:16,9:19.5,3:4 \
        --out "$store" >"$work/store.log" 2>&1; then
        echo "gallery: the store capture stopped:" >&2
        tail -n 3 "$work/store.log" >&2
        return 1
    fi
    local lang label shape shot
    for lang in $LANGUAGES; do
        for label in 9~16:phone 9~19.5:tall 3~4:tablet; do
            shape=${label#*:}
            mkdir -p "$OUT/$lang/$shape"
            for shot in "$store"/screenshots/v*/*/"$lang/${label%%:*}"/*.png; do
                [ -f "$shot" ] && cp "$shot" "$OUT/$lang/$shape/store-$(basename "$shot")"
            done
        done
    done
}

main() {
    if ! build; then
        echo "gallery: the game does not build in $BUILD" >&2
        exit 2
    fi
    work=$(mktemp -d "${TMPDIR:-/tmp}/zelvi-gallery.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$OUT"
    local failures=0 runs=0 lang shape walk all_languages=$LANGUAGES
    for walk in $WALKS; do
        if declare -F "languages_$walk" >/dev/null; then all_languages="$all_languages $("languages_$walk")"; fi
    done
    all_languages=$(printf '%s\n' $all_languages | awk '!seen[$0]++' | tr '\n' ' ')
    for lang in $all_languages; do
        GALLERY_LOCALE=$(locale_of "$lang")
        for shape in $SHAPES; do
            local name=${shape%%:*} sizes=${shape#*:}
            local first=${sizes%%>*} resize=""
            [ "$first" != "$sizes" ] && resize=${sizes#*>}
            local width=${first%x*} height=${first#*x}
            local shots="$OUT/$lang/$name"
            mkdir -p "$shots"
            for walk in $WALKS; do
                walk_in_language "$walk" "$lang" || continue
                local data="$work/data-$lang-$name-$walk" script="$work/$lang-$name-$walk.zscript"
                local resizeLine=""
                [ -n "$resize" ] && resizeLine="size ${resize%x*} ${resize#*x}"
                if declare -F "prepare_$walk" >/dev/null; then "prepare_$walk" "$data"; fi
                "walk_$walk" | sed -e "s|@SHOT@|$shots/$walk-|g" -e "s|^@RESIZE@\$|$resizeLine|" >"$script"
                # Pictures are named after the walk once: start-start.png reads badly.
                sed -i -e "s|$shots/$walk-$walk|$shots/$walk|g" "$script"
                runs=$((runs + 1))
                local options=()
                if declare -F "options_$walk" >/dev/null; then read -r -a options <<<"$("options_$walk")"; fi
                if ! run_zelvi "$data" "$width" "$height" "$script" "${options[@]}" >"$work/log" 2>&1; then
                    failures=$((failures + 1))
                    echo "gallery: $walk ($lang, $name) stopped:" >&2
                    grep -E "zscript:[0-9]+:" "$work/log" >&2 || tail -n 3 "$work/log" >&2
                fi
            done
        done
    done
    store_shots || failures=$((failures + 1))
    local count
    count=$(find "$OUT" -name '*.png' | wc -l)
    echo "gallery: $count pictures in $OUT ($runs runs, $failures stopped early)"
    [ "$failures" -eq 0 ]
}

main "$@"
