#!/usr/bin/env bash
# samescreens.sh PROGRAM_A PROGRAM_B: plays two builds of the game side by side, each on a
# private Xvfb with openbox, with the same deal (LORVANTA_SEED) and the same xdotool input, and
# compares their screens pixel for pixel: the splash, the title screen, the set-up table, the
# deal and the quit question. For the FreeType build beside the glyph atlas's
# (-DLV_TEXT_ATLAS=ON): every text must come out the same. The clock shows the wall clock,
# which may turn between the two screenshots: its place in the title bar is left out.
# SAMESCREENS_KEEP=DIR keeps the screenshots there.
set -uo pipefail

programs=("$(realpath "${1:?usage: samescreens.sh PROGRAM_A PROGRAM_B}")" "$(realpath "${2:?}")")
work=$(mktemp -d)
shots=${SAMESCREENS_KEEP:-$work/shots}
mkdir -p "$shots"
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "samescreens: FAIL: $*" >&2; exit 1; }

displays=()
for n in 0 1; do
    mkdir -p "$work/$n/home" "$work/$n/run"
    chmod 700 "$work/$n/run"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/$n/xvfb.log" 2>&1 3>"$work/$n/display" &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work/$n/display" ] && break
        sleep 0.1
    done
    [ -s "$work/$n/display" ] || fail "Xvfb did not start"
    displays+=(":$(head -n1 "$work/$n/display")")
    DISPLAY=${displays[n]} openbox >/dev/null 2>&1 &
    pids+=($!)
done
sleep 1
for n in 0 1; do
    DISPLAY=${displays[n]} HOME="$work/$n/home" XDG_RUNTIME_DIR="$work/$n/run" \
        XDG_CONFIG_HOME="$work/$n/home/.config" LORVANTA_SEED=7 "${programs[n]}" >"$work/$n/program.log" 2>&1 &
    pids+=($!)
done

on_both() { for n in 0 1; do DISPLAY=${displays[n]} "$@"; done; }
differing=0
compare_screens() {
    for n in 0 1; do
        DISPLAY=${displays[n]} import -window root "$shots/$1-$n.png"
        convert "$shots/$1-$n.png" -fill black -draw "rectangle $clock" "$work/masked-$n.png"
    done
    local count
    count=$(compare -metric AE "$work/masked-0.png" "$work/masked-1.png" null: 2>&1)
    echo "samescreens: $1: $count pixels differ"
    [ "$count" = 0 ] || differing=$((differing + 1))
}

sleep 2.5
window=$(DISPLAY=${displays[0]} xdotool search --onlyvisible --name Lorvanta | head -n1)
[ -n "$window" ] || fail "no window: $(cat "$work/0/program.log")"
eval "$(DISPLAY=${displays[0]} xdotool getwindowgeometry --shell "$window")"
# The clock stands right-aligned left of the title bar's two buttons.
clock="$((X + WIDTH - 200)),$Y $((X + WIDTH - 60)),$((Y + 30))"
push="$((X + WIDTH / 2)) $((Y + HEIGHT - 47))"
compare_screens splash
sleep 9
compare_screens title-screen
on_both xdotool mousemove $push click 1
sleep 1.5
compare_screens set-up-table
on_both xdotool mousemove $push click 1
sleep 5
compare_screens deal
on_both xdotool mousemove $push click 1
sleep 1.5
compare_screens quit-question
[ "$differing" = 0 ] || fail "$differing screens differ (screenshots: $shots)"
echo "samescreens: all screens the same"
