# Sourced by the window tests: start_xvfb starts Xvfb on a display it picks itself and exports
# DISPLAY; its pid is in XPID, its log in $WORK/xvfb.log. Needs WORK set.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XPID=$!
    for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
    [ -s "$WORK/display" ] || { echo "Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1; }
    DISPLAY=:$(cat "$WORK/display")
    export DISPLAY
}
