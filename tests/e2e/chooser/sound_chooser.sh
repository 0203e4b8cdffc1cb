#!/bin/sh
# Runs sound_chooser.zscript on the engine's test scenes from a fresh folder
# holding two sound files made by the game itself.
#   sound_chooser.sh ZELVI SCRIPT DATA_DIR
set -eu
zelvi="$1"
script="$2"
data="$3"
rm -rf "$data"
mkdir -p "$data"
cd "$data"
"$zelvi" --write-sound GuessRight chime.wav
"$zelvi" --write-sound FinalRanking fanfare.ogg
exec "$zelvi" --headless --seed 1 --audio record --scene EngineTest --data-dir store --script "$script"
