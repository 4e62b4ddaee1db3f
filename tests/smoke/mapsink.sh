#!/usr/bin/env bash
# mapsink.sh PROGRAM MAPSINK: starts PROGRAM on a private Xvfb under MAPSINK, a window manager
# that never grants a map (as one going away while another takes over), then sends SIGTERM:
# the program must end within 5 s with code 0 and its settings written, though none of its
# windows was ever shown.
set -uo pipefail

program=${1:?usage: mapsink.sh PROGRAM MAPSINK}
sink=${2:?usage: mapsink.sh PROGRAM MAPSINK}
fail_prefix=mapsink
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/game.sh"
start_xvfb 1280x1024x24

sink_pid=""
trap '[ -n "$sink_pid" ] && kill "$sink_pid" 2>/dev/null; cleanup' EXIT
"$sink" >"$work/sink.log" 2>&1 &
sink_pid=$!
for _ in $(seq 50); do
    grep -q ready "$work/sink.log" && break
    sleep 0.1
done
grep -q ready "$work/sink.log" || fail "the window manager did not start: $(cat "$work/sink.log")"

start_game "$program"
# Long enough for the main window's creation and its request to be shown, on a loaded machine.
sleep 3
kill -0 "$prog_pid" 2>/dev/null || fail "the program ended before the signal: $(cat "$work/stderr.log")"
kill -TERM "$prog_pid"
wait_end 5 SIGTERM
[ "$rc" -eq 0 ] || fail "the program ended with $rc: $(cat "$work/stderr.log")"
[ -s "$work/home/lvt.ini" ] ||
    fail "no settings file written: $(cat "$work/stderr.log")"
echo "mapsink: ended on SIGTERM with code 0, settings written"
