# Sourced by the window tests: an X server, a window manager and the game's window, each waited for
# on what shows it ready, never on a fixed sleep, so a busy machine only makes the test slower.
# Whatever never comes is named, with the log of the program that should have brought it, and the
# test fails. Needs WORK set. A wait gives up after WAIT_SECONDS (30 unless set), only so that a test
# that cannot pass still ends with its reason.
WAIT_SECONDS=${WAIT_SECONDS:-30}

# fail WHY [LOG...]
fail() {
    echo "$1"
    shift
    for log in "$@"; do
        [ -s "$log" ] && { echo "--- $log"; tail -c 4000 "$log"; }
    done
    exit 1
}

# A child that has exited stays a zombie until the shell reaps it, and kill -0 still finds it.
alive() {
    [ -r "/proc/$1/stat" ] && ! grep -q '^[0-9]* ([^)]*) [ZX]' "/proc/$1/stat"
}

# await WHAT PID LOG CHECK...: runs CHECK until it succeeds; fails as soon as PID (the program that
# should bring WHAT) has ended, or when the time is up.
await() {
    what=$1 pid=$2 log=$3
    shift 3
    deadline=$(($(date +%s) + WAIT_SECONDS))
    until "$@" >/dev/null 2>&1; do
        alive "$pid" || fail "never came: $what ($(basename "$log" .log) ended first)" "$log"
        [ "$(date +%s)" -lt "$deadline" ] || fail "never came within $WAIT_SECONDS s: $what" "$log"
        sleep 0.1
    done
}

# Only X: a game that cannot reach the X server says so and ends, rather than drawing elsewhere.
SDL_VIDEODRIVER=x11
export SDL_VIDEODRIVER

# start_xvfb: Xvfb on a display it picks itself, accepting clients; exports DISPLAY. Its pid is in
# XPID, its log in $WORK/xvfb.log. Without -noreset the server starts over each time its last client
# leaves (as a probe like xprop, or SDL's own, does), and a client connecting meanwhile is turned away.
start_xvfb() {
    Xvfb -noreset -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XPID=$!
    await "the X server's display number" "$XPID" "$WORK/xvfb.log" test -s "$WORK/display"
    DISPLAY=:$(cat "$WORK/display")
    export DISPLAY
    await "the X server taking clients on $DISPLAY" "$XPID" "$WORK/xvfb.log" xprop -root
}

# The window manager has taken the root window: its check window names it.
wm_named() {
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '"Openbox"'
}

# start_openbox: openbox managing the windows of $DISPLAY before any of the game's opens; its pid is
# in WPID, its log in $WORK/wm.log.
start_openbox() {
    openbox >"$WORK/wm.log" 2>&1 &
    WPID=$!
    await "openbox managing the windows of $DISPLAY" "$WPID" "$WORK/wm.log" wm_named
}

window_id() {
    WIN=$(xdotool search --name "^Foot Clinic$" 2>/dev/null | head -n 1)
    [ -n "$WIN" ]
}

# await_window PID LOG: the game's window exists; its id is in WIN.
await_window() {
    await "the game's window \"Foot Clinic\"" "$1" "$2" window_id
}

window_state_is() {
    xprop -id "$WIN" WM_STATE 2>/dev/null | grep -q "window state: $1"
}

window_viewable() {
    xwininfo -id "$WIN" 2>/dev/null | grep -q "Map State: IsViewable"
}

# await_managed PID LOG: the window manager has taken the game's window and shows it; only then does
# it act on requests to minimise or raise it.
await_managed() {
    await "the window manager showing the game's window" "$1" "$2" window_state_is Normal
    await "the game's window viewable" "$1" "$2" window_viewable
}
