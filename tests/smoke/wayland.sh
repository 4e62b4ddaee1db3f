#!/usr/bin/env bash
# wayland.sh PROGRAM ROOTPROBE [native|xwayland]: plays PROGRAM under a nested weston on a
# private Xvfb, natively (no DISPLAY, so SDL takes Wayland) or on the compositor's XWayland, as
# a player would: the title screen shows, "Weiter" leaves it, a title-bar button changes the
# table's colour, "Start" deals, a card follows the pointer and slides back, the title bar
# moves the window (by the compositor), Escape asks and Enter ends the game with exit code 0.
# What the window shows is read from the Xvfb's screen, wherever the compositor put the window
# (ROOTPROBE).
set -uo pipefail

program=${1:?usage: wayland.sh PROGRAM ROOTPROBE [native|xwayland]}
probe=${2:?usage: wayland.sh PROGRAM ROOTPROBE [native|xwayland]}
mode=${3:-native}
settle_s=${WAYLAND_SETTLE_SECONDS:-4}

fail_prefix="wayland ($mode)"
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/weston.sh"
source "$(dirname "$0")/game.sh"
start_xvfb 1280x1024x24
mkdir -p "$work/home"
# The same deal every run.
export LORVANTA_SEED=28
if [ "$mode" = xwayland ]; then
    start_weston 1200x960 --xwayland
    # As a Wayland desktop has it: both named, SDL takes X11.
    env DISPLAY="$xwayland_display" HOME="$work/home" XDG_RUNTIME_DIR="$wayland_runtime" \
        XDG_CONFIG_HOME="$work/home/.config" SDL_VIDEODRIVER= "$program" >"$work/program.log" 2>&1 &
else
    start_weston 1200x960
    # Under the sanitizers: SDL's renderer loads Mesa's driver and unloads it at the end, and
    # what the driver keeps for its life then shows as leaks without a module to name.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    env -u DISPLAY HOME="$work/home" XDG_RUNTIME_DIR="$wayland_runtime" XDG_CONFIG_HOME="$work/home/.config" \
        SDL_VIDEODRIVER= "$program" >"$work/program.log" 2>&1 &
fi
prog_pid=$!

# The main window (562 x 651): where its frame lies on the screen, as $wx $wy.
find_main() {
    local deadline=$((SECONDS + 20))
    while [ $SECONDS -lt $deadline ]; do
        kill -0 "$prog_pid" 2>/dev/null || fail "program ended early: $(cat "$work/program.log")"
        if read -r wx wy < <("$probe" frame 562 651); then
            return
        fi
        sleep 0.2
    done
    fail "no 562x651 window on the screen within 20 s"
}
# count X Y W H COLOUR: pixels of that colour in the main window's rectangle X Y W H.
count() { "$probe" count "$((wx + $1))" "$((wy + $2))" "$3" "$4" "$5"; }
# expect_count WHAT MIN MAX X Y W H COLOUR
expect_count() {
    local what=$1 min=$2 max=$3 n
    shift 3
    n=$(count "$@")
    if [ "$n" -lt "$min" ] || [ "$n" -gt "$max" ]; then
        # WAYLAND_SHOTS=FOLDER keeps the screen of a failed step there.
        [ -n "${WAYLAND_SHOTS:-}" ] && import -window root "$WAYLAND_SHOTS/wayland-failed.png"
        fail "$what: $n pixels of $5 where $min to $max were expected"
    fi
    echo "$fail_prefix: $what ($n pixels of $5)"
}
click_at() {
    pointer_to "$((wx + $1))" "$((wy + $2))"
    xdotool click 1
}

find_main
sleep "$settle_s" # the splash rolls up first
find_main
echo "$fail_prefix: main window at $wx,$wy"
# The title screen's rules lie in a white box; the table has only specks of white.
expect_count "title screen" 100000 200000 50 170 460 400 FFFFFF
click_at 280 604 # Weiter
sleep 1
expect_count "table after Weiter" 0 3000 50 170 460 400 FFFFFF
# The title bar's third button switches the table's colour: its buttons take presses still.
table=$("$probe" pixel "$((wx + 540))" "$((wy + 400))")
click_at 95 18
sleep 1
[ "$("$probe" pixel "$((wx + 540))" "$((wy + 400))")" != "$table" ] || fail "the colour button left the table $table"
echo "$fail_prefix: the colour button changed the table's colour from $table"
click_at 280 604 # Start
sleep 4
expect_count "cards dealt" 8000 60000 30 200 500 115 FFFFFF

# The last card of the first column follows the pointer into the empty table below, and
# slides back when released there.
expect_count "empty table" 0 300 20 400 80 140 FFFFFF
pointer_to "$((wx + 57))" "$((wy + 300))"
xdotool mousedown 1
sleep 0.2
for _ in 1 2 3 4 5 6; do
    xdotool mousemove_relative -- 0 30
    sleep 0.1
done
sleep 0.5
expect_count "a card dragged" 1000 8000 0 400 120 160 FFFFFF
xdotool mouseup 1
sleep 2
expect_count "the card slid back" 0 300 20 400 80 140 FFFFFF

# The title bar's free area moves the window; its buttons stay where they were on it.
old_x=$wx old_y=$wy
dx=$([ "$wx" -gt 300 ] && echo -150 || echo 150)
dy=$([ "$wy" -gt 200 ] && echo -100 || echo 100)
pointer_to "$((wx + 200))" "$((wy + 18))"
xdotool mousedown 1
for _ in 1 2 3 4 5; do
    xdotool mousemove_relative -- "$((dx / 5))" "$((dy / 5))"
    sleep 0.1
done
xdotool mouseup 1
sleep 0.5
find_main
[ "$wx" -eq $((old_x + dx)) ] && [ "$wy" -eq $((old_y + dy)) ] ||
    fail "the title bar moved the window from $old_x,$old_y to $wx,$wy, not by $dx,$dy"
echo "$fail_prefix: the title bar moved the window by $dx,$dy"

xdotool key Escape # the quit question
sleep 1
xdotool key Return # "JA"
wait_end 15 "Escape and Enter"
[ "$rc" -eq 0 ] || fail "exit code $rc: $(cat "$work/program.log")"
# Nothing but the sound's complaints where the machine has no device.
if grep -v '^ALSA lib' "$work/program.log" | grep -q .; then
    fail "the program wrote: $(grep -v '^ALSA lib' "$work/program.log")"
fi
echo "$fail_prefix: PASS"
