#!/usr/bin/env bash
# scaled.sh PROGRAM: runs PROGRAM on a private 2560 x 1600 Xvfb, first with LORVANTA_SCALE=1
# and then with LORVANTA_SCALE=2, and expects the second main window to be twice the first
# (1124 x 1302 for 562 x 651) and its screenshot, halved, to equal the first pixel for pixel
# (the title bar's clock left out, since the time moves on between the two runs).
set -uo pipefail

program=${1:?usage: scaled.sh PROGRAM}
settle_s=${SCALED_SETTLE_SECONDS:-4}

source "$(dirname "$0")/xvfb.sh"
start_xvfb 2560x1600x24
# The pointer stays off the window, so that no hover shows in either screenshot.
xdotool mousemove 0 0

# window_of PID WIDTH HEIGHT: the id of PID's visible window of that size, within 20 s.
window_of() {
    local deadline=$((SECONDS + 20))
    while [ $SECONDS -lt $deadline ]; do
        kill -0 "$1" 2>/dev/null || fail "program ended early: $(cat "$work/program.log")"
        for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
            if xwininfo -id "$id" | grep -q "Width: $2\$" && xwininfo -id "$id" | grep -q "Height: $3\$"; then
                echo "$id"
                return
            fi
        done
        sleep 0.2
    done
    fail "no visible $2x$3 window within 20 s"
}

# shoot SCALE WIDTH HEIGHT FILE: the main window's picture at that scale, then Escape ends it.
shoot() {
    mkdir -p "$work/home$1" "$work/run$1"
    chmod 700 "$work/run$1"
    HOME="$work/home$1" XDG_RUNTIME_DIR="$work/run$1" XDG_CONFIG_HOME="$work/home$1/.config" \
        LORVANTA_SCALE=$1 "$program" >"$work/program.log" 2>&1 &
    prog_pid=$!
    window_of "$prog_pid" "$2" "$3" >/dev/null
    sleep "$settle_s" # the splash rolls up over the window first
    local id
    id=$(window_of "$prog_pid" "$2" "$3")
    import -window "$id" "$4" || fail "no screenshot"
    xdotool windowfocus --sync "$id" 2>/dev/null
    xdotool key Escape
    wait "$prog_pid" || fail "exit code $?: $(cat "$work/program.log")"
    prog_pid=""
    echo "scaled: $2x$3 window at scale $1"
}
shoot 1 562 651 "$work/one.png"
shoot 2 1124 1302 "$work/two.png"

# The clock sits in the title bar left of the minimise button (game pixels 370..490, 6..33).
clock="rectangle 370,6 490,33"
convert "$work/one.png" -fill magenta -draw "$clock" "$work/one-masked.png"
convert "$work/two.png" -sample 50% -fill magenta -draw "$clock" "$work/half.png"
convert "$work/one-masked.png" -sample 200% "$work/doubled.png"
convert "$work/two.png" -fill magenta -draw "rectangle 740,12 981,67" "$work/two-masked.png"
halved=$(compare -metric AE "$work/one-masked.png" "$work/half.png" null: 2>&1)
blocks=$(compare -metric AE "$work/doubled.png" "$work/two-masked.png" null: 2>&1)
[ "$halved" = 0 ] || fail "the halved screenshot differs from scale 1's in $halved pixels"
[ "$blocks" = 0 ] || fail "$blocks pixels of the scale 2 screenshot differ from 2 x 2 blocks of scale 1's"
echo "scaled: the scale 2 window is the scale 1 window in 2 x 2 blocks, pixel for pixel"
