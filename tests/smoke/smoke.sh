#!/usr/bin/env bash
# smoke.sh PROGRAM [WIDTH HEIGHT]: starts PROGRAM on a private Xvfb, waits until it shows a
# window of WIDTH x HEIGHT (default 562 x 651), presses Escape and expects exit code 0.
# SMOKE_END=signal instead presses Enter twice (a dealt game, where a close would ask), sends
# SIGTERM and expects exit code 0 and the settings file written, without any question.
# SMOKE_QUIET=1 also expects the program to print nothing; SMOKE_WM_CLASS=NAME expects the
# window's class to be NAME (what the menu entry's StartupWMClass names).
# Every step is bounded in time; Xvfb and the program are always cleaned up.
set -uo pipefail

program=${1:?usage: smoke.sh PROGRAM [WIDTH HEIGHT]}
want_w=${2:-562}
want_h=${3:-651}
appear_s=${SMOKE_APPEAR_SECONDS:-20}
# A program may open with a window of the same size laid over its main one (a splash): wait
# this long before looking for the window that takes the Escape key.
settle_s=${SMOKE_SETTLE_SECONDS:-0}
exit_s=${SMOKE_EXIT_SECONDS:-15}

source "$(dirname "$0")/xvfb.sh"
# SMOKE_SCREEN: another screen, of another depth say (WxHxDEPTH).
start_xvfb "${SMOKE_SCREEN:-1280x1024x24}"
echo "smoke: Xvfb on $DISPLAY (${SMOKE_SCREEN:-1280x1024x24})"

# The program keeps its settings and its instance lock in folders of this run only.
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config" \
    "$program" >"$work/program.log" 2>&1 &
prog_pid=$!

# The window: a visible window of the program's process with the expected size.
find_window() {
    found=""
    local deadline=$((SECONDS + appear_s))
    while [ -z "$found" ] && [ $SECONDS -lt $deadline ]; do
        kill -0 "$prog_pid" 2>/dev/null || fail "program ended early: $(cat "$work/program.log")"
        for id in $(xdotool search --onlyvisible --pid "$prog_pid" 2>/dev/null); do
            geometry=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
            if [ "$geometry" = "${want_w}x${want_h}" ]; then
                found=$id
                break
            fi
        done
        [ -z "$found" ] && sleep 0.2
    done
    [ -n "$found" ] || fail "no visible ${want_w}x${want_h} window within ${appear_s} s"
}
find_window
echo "smoke: window $found is ${want_w}x${want_h}"
if [ -n "${SMOKE_WM_CLASS:-}" ]; then
    class=$(xprop -id "$found" WM_CLASS)
    [ "$class" = "WM_CLASS(STRING) = \"$SMOKE_WM_CLASS\", \"$SMOKE_WM_CLASS\"" ] || fail "window class: $class"
fi
if [ "$settle_s" != 0 ]; then
    sleep "$settle_s"
    find_window
fi
# SMOKE_PROBE=ROOTPROBE: the window must show its frame, not stay black (at most a tenth).
if [ -n "${SMOKE_PROBE:-}" ]; then
    read -r left top < <(xwininfo -id "$found" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
    black=$("$SMOKE_PROBE" count "$left" "$top" "$want_w" "$want_h" 000000)
    [ "$black" -le $((want_w * want_h / 10)) ] || fail "the window is black: $black of $((want_w * want_h)) pixels"
    echo "smoke: the window shows its frame ($black black pixels)"
fi

xdotool windowfocus --sync "$found" 2>/dev/null
end=${SMOKE_END:-escape}
if [ "$end" = signal ]; then
    xdotool key Return
    sleep 2
    xdotool key Return
    sleep 3
    kill -TERM "$prog_pid"
    how="SIGTERM"
else
    xdotool key Escape
    how="Escape"
fi

deadline=$((SECONDS + exit_s))
while kill -0 "$prog_pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
    sleep 0.1
done
if kill -0 "$prog_pid" 2>/dev/null; then
    fail "program still runs ${exit_s} s after $how"
fi
wait "$prog_pid"
rc=$?
prog_pid=""
[ "$rc" -eq 0 ] || fail "exit code $rc: $(cat "$work/program.log")"
if [ "$end" = signal ]; then
    [ -s "$work/home/lvt.ini" ] || fail "no settings file after SIGTERM: $(ls -A "$work/home")"
fi
if [ "${SMOKE_QUIET:-0}" = 1 ] && [ -s "$work/program.log" ]; then
    fail "the program printed: $(cat "$work/program.log")"
fi
echo "smoke: $how ended the program with exit code 0"
