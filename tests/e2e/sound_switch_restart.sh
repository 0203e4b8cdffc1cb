#!/bin/sh
# The sound switch survives a restart: switched off in one run, the next run
# on the same data folder shows it off and plays nothing.
#   sound_switch_restart.sh ZELVI DATA_DIR
set -eu
zelvi="$1"
data="$2"
rm -rf "$data"
mkdir -p "$data"
cat > "$data/first.zscript" <<'SCRIPT'
click name:ButtonSettings
click name:SoundRow
expect-gone name:SwitchOn
SCRIPT
cat > "$data/second.zscript" <<'SCRIPT'
click name:ButtonSettings
expect-gone name:SwitchOn
expect name:SwitchOff
click name:ButtonBack
click name:ButtonPlay
wait 0.3
type name:InputField Ana
click text:Add player
type name:InputField#2 Ben
click text:PLAY
wait 0.5
click name:NextPlayerOverlay
wait 0.5
click name:Choice1
wait 0.5
expect-sounds
SCRIPT
"$zelvi" --headless --seed 1 --audio record --data-dir "$data/store" --script "$data/first.zscript"
"$zelvi" --headless --seed 1 --audio record --data-dir "$data/store" --script "$data/second.zscript"
