# Sourced by the scripts that run a program on a private Xvfb. start_xvfb GEOMETRY starts one
# on a free display, exports DISPLAY, and makes a work folder $work; on exit the program
# ($prog_pid, if set), Xvfb and the work folder are cleaned up. fail MESSAGE ends the script.
# $fail_prefix names the script in its messages (its file name unless set before).
fail_prefix=${fail_prefix:-$(basename "$0" .sh)}
work=$(mktemp -d)
xvfb_pid=""
prog_pid=""
cleanup() {
    [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$fail_prefix: FAIL: $*" >&2; exit 1; }

# -displayfd makes Xvfb pick a free display and write its number once it accepts clients.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 3>"$work/display" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb gave no display number"
    export DISPLAY=":$(head -n1 "$work/display")"
}
