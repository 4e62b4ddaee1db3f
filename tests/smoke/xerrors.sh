#!/usr/bin/env bash
# xerrors.sh PROGRAM XCHURN [RUNS]: starts PROGRAM RUNS times (default 10) on one private Xvfb
# while XCHURN makes and destroys windows over it; a moment after each start a window manager
# (openbox) takes over from the one before, and again once the main window shows, while hints
# come and go over the title bar. Then SIGTERM ends the program: every run must end with code
# 0, none through an X error.
set -uo pipefail

program=${1:?usage: xerrors.sh PROGRAM XCHURN [RUNS]}
churn=${2:?usage: xerrors.sh PROGRAM XCHURN [RUNS]}
runs=${3:-10}
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/game.sh"
start_xvfb 1280x1024x24

wm_pid=""
churn_pid=""
trap '[ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; [ -n "$churn_pid" ] && kill "$churn_pid" 2>/dev/null; cleanup' EXIT
"$churn" $((runs * 30)) &
churn_pid=$!

deaths=0
for run in $(seq "$runs"); do
    start_game "$program"
    sleep "0.$((RANDOM % 8))"
    # A window manager that takes over from the one before: that one's frames go.
    openbox --replace >"$work/wm.log" 2>&1 &
    wm_pid=$!
    shown=""
    deadline=$((SECONDS + 15))
    while [ -z "$shown" ] && [ $SECONDS -lt $deadline ] && kill -0 "$prog_pid" 2>/dev/null; do
        shown=$(main_window)
        [ -z "$shown" ] && sleep 0.1
    done
    # The splash rolls up while the hint window comes and goes over the title bar's buttons,
    # and a window manager starts again.
    if [ -n "$shown" ]; then
        eval "$(xdotool getwindowgeometry --shell "$shown")"
        for button in 40 64 88 112 136; do
            xdotool mousemove $((X + button)) $((Y + 17))
            sleep 0.3
        done
        openbox --replace >"$work/wm.log" 2>&1 &
        wm_pid=$!
        for button in 136 112 88 64 40; do
            xdotool mousemove $((X + button)) $((Y + 17))
            sleep 0.3
        done
    fi
    kill -TERM "$prog_pid" 2>/dev/null
    wait_end 15 SIGTERM
    if [ "$rc" -ne 0 ] || [ -z "$shown" ]; then
        deaths=$((deaths + 1))
        echo "xerrors: run $run ended with code $rc$([ -z "$shown" ] && echo ", no main window"): $(head -c 300 "$work/stderr.log")"
    fi
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
    wm_pid=""
done
[ "$deaths" -eq 0 ] || fail "$deaths of $runs runs died"
echo "xerrors: $runs runs, 0 deaths"
