#!/bin/bash
# Runs a test program on a desktop of its own: a real X server (Xvfb, on the
# first free display, 1366x768) with a window manager (openbox). The program
# starts once openbox has taken the screen, as openbox's start-up command, so
# that nothing waits a fixed time; openbox and the server end with it, and its
# exit code is the script's.
set -u
dir=$(mktemp -d /tmp/tarv-x.XXXXXX) || exit 1
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT

# Only who holds the server's cookie connects: the test and its window
# manager, not any other local process while the test runs. The server reads
# every cookie of its file at its start; the entry for its display, known
# only once it runs, gives clients the same cookie.
export XAUTHORITY="$dir/authority"
cookie=$(mcookie) && : >"$XAUTHORITY" || exit 1
xauth -q -f "$XAUTHORITY" add :0 MIT-MAGIC-COOKIE-1 "$cookie" || exit 1

mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset -auth "$XAUTHORITY" \
    3>"$dir/display" 2>"$dir/server.log" &
server=$!
if ! read -r display <"$dir/display"; then
    echo "The X server did not start:" >&2
    cat "$dir/server.log" >&2
    exit 1
fi
export DISPLAY=":$display"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie" || exit 1

# openbox runs this once it manages the screen, and is told to end after it.
{
    echo '#!/bin/bash'
    printf '%q ' "$@"
    # The test's output goes where this script's goes, not to openbox's log.
    echo ">>/proc/$$/fd/1 2>>/proc/$$/fd/2"
    echo "echo \$? >$(printf '%q' "$dir/rc")"
    echo 'openbox --exit'
} >"$dir/start"
chmod +x "$dir/start"
openbox --startup "$dir/start" >"$dir/wm.log" 2>&1
if [ ! -f "$dir/rc" ]; then
    echo "The window manager ended before the test ran:" >&2
    cat "$dir/wm.log" >&2
    exit 1
fi
exit "$(cat "$dir/rc")"
