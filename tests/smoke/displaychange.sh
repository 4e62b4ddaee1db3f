#!/usr/bin/env bash
# displaychange.sh PROGRAM: the game on a private Xvfb of 1920 x 1080 with all its windows made
# (splash, main window, a hint, the dialogs), in a dealt game; the screen then changes its mode
# through RandR as a monitor switch does (a new mode added and chosen). The information dialog
# must show centred on the new screen (632,357 for 1600 x 900) with the main window hidden; its
# "OK" brings the quit question above it, whose "JA" ends the program with code 0.
# DISPLAYCHANGE_WM=openbox runs the same under a window manager.
set -uo pipefail

program=${1:?usage: displaychange.sh PROGRAM}
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/game.sh"

# The visible windows of the program of WxH, one "id x y" a line, topmost first (the tree
# lists the top-level windows, or the frames of a window manager, from the top).
windows_of_size() {
    local visible X Y WINDOW SCREEN WIDTH HEIGHT
    visible=" $(xdotool search --onlyvisible --pid "$prog_pid" 2>/dev/null | tr '\n' ' ') "
    xwininfo -root -tree | awk -v size="$1" '$1 ~ /^0x/ { for (i = 2; i <= NF; ++i) if ($i ~ /^[0-9]+x[0-9]+\+/) { split($i, g, /[x+]/); if (g[1] "x" g[2] == size) print $1 } }' |
        while read -r id; do
            [[ "$visible" == *" $((id)) "* ]] || continue
            eval "$(xdotool getwindowgeometry --shell "$id")"
            echo "$id $X $Y"
        done
}

# Waits up to $2 seconds for a visible window of size $1; sets $found to "id x y" of the topmost.
wait_window() {
    found=""
    local deadline=$((SECONDS + $2))
    while [ $SECONDS -lt $deadline ]; do
        kill -0 "$prog_pid" 2>/dev/null || fail "program ended early: $(cat "$work/stderr.log")"
        found=$(windows_of_size "$1" | head -n1)
        [ -n "$found" ] && return 0
        sleep 0.2
    done
    return 1
}

play "$program" 1920x1080x24 "${DISPLAYCHANGE_WM:-}"
# A hint over the title bar's first button makes the hint window; "Weiter" and "Start" deal.
xdotool mousemove $((X + 40)) $((Y + 17))
sleep 1.5
deal

xrandr --newmode lv1600x900 118.25 1600 1696 1856 2112 900 903 908 934 -hsync +vsync || fail "xrandr --newmode"
xrandr --addmode screen lv1600x900 || fail "xrandr --addmode"
xrandr --output screen --mode lv1600x900 || fail "xrandr --output"

wait_window 335x185 5 || fail "no information dialog after the mode change"
read -r info info_x info_y <<<"$found"
[ "$info_x,$info_y" = "632,357" ] || fail "the information dialog at $info_x,$info_y, not centred at 632,357"
[ -z "$(main_window)" ] || fail "the main window is still shown"
echo "displaychange: the information dialog shows at 632,357, the main window is hidden"

xdotool mousemove $((info_x + 167)) $((info_y + 152)) click 1 # "OK"
question=""
deadline=$((SECONDS + 5))
while [ $SECONDS -lt $deadline ]; do
    read -r top _ <<<"$(windows_of_size 335x185 | head -n1)"
    if [ -n "$top" ] && [ "$top" != "$info" ]; then
        question=$top
        break
    fi
    sleep 0.2
done
[ -n "$question" ] || fail "no quit question above the information dialog after OK"
echo "displaychange: OK brought the quit question above the information dialog"

xdotool mousemove $((info_x + 98)) $((info_y + 140)) click 1 # "JA"
wait_end 10 JA
[ "$rc" -eq 0 ] || fail "exit code $rc: $(cat "$work/stderr.log")"
echo "displaychange: JA ended the program with exit code 0"
