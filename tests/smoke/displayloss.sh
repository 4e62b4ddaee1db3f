#!/usr/bin/env bash
# displayloss.sh PROGRAM: the game on a private Xvfb, its table colour switched, dealt; then the
# display goes away (LOSS=server: the X server ends) or takes the main window with it
# (LOSS=window: another client destroys it, as xdotool windowclose does). The program must end
# within a few seconds with a non-zero code and one line on stderr, the switched colour written
# to its settings file, as at a normal end.
set -uo pipefail

program=${1:?usage: displayloss.sh PROGRAM}
loss=${LOSS:-server}
fail_prefix="displayloss ($loss)"
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/game.sh"
play "$program" 1280x1024x24
xdotool mousemove $((X + 94)) $((Y + 19)) click 1 # the title bar's colour button
sleep 1
deal

case "$loss" in
server)
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
    ;;
window) xdotool windowclose "$main" || fail "xdotool windowclose" ;;
*) fail "LOSS is server or window" ;;
esac

wait_end 10 "the loss"
[ "$rc" -ne 0 ] || fail "exit code 0 after the loss"
[ "$(wc -l <"$work/stderr.log")" -eq 1 ] || fail "not one line on stderr: $(cat "$work/stderr.log")"
tr -d '\r' <"$work/home/lvt.ini" 2>/dev/null | grep -qx 'higf=1' ||
    fail "the switched colour was not written: $(cat "$work/home/lvt.ini" 2>/dev/null)"
echo "displayloss ($loss): exit code $rc, $(cat "$work/stderr.log"), the settings written"
