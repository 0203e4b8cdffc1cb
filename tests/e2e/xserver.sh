#!/bin/sh
# Runs a command under a private X server of its own and returns its exit
# code; the server ends with it.
#   xserver.sh WxHxDEPTH COMMAND [ARGUMENT...]
# The server picks a free display number itself and says which once it takes
# connections (-displayfd), so tests started side by side never race for one
# number or start before their server is up.
set -u
screen="$1"
shift
dir="$(mktemp -d "${TMPDIR:-/tmp}/zelvi-x.XXXXXX")" || exit 1
mkfifo "$dir/display" || exit 1
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$dir"' EXIT
# The first line is the display number; end of file means the server died.
display=""
read -r display <"$dir/display"
if [ -z "$display" ]; then
    echo "xserver.sh: the X server did not start"
    cat "$dir/log"
    exit 1
fi
# With no session bus, SDL's D-Bus client tries to have one started for it
# and may wait for ever (seen once in about 80 windowed starts under load: a
# read inside libdbus, in SDL_Init). An address that refuses at once keeps
# the windowed tests off D-Bus, which they do not use.
DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-session-bus" DISPLAY=":$display" "$@"
status=$?
exit $status
