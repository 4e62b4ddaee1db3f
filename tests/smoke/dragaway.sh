#!/usr/bin/env bash
# dragaway.sh PROGRAM: a drag whose window goes away under it. In a dealt game the last card of
# the first column is pressed and carried over the empty table; then the main window is
# unmapped (AWAY=unmap, no window manager) or minimised (AWAY=minimise, under openbox), the
# button released, the window shown again. The drag must have ended (the card back in its
# place, nothing following the pointer), and a later refused drag of the same card must bring
# it back to the same place: the table looks as before the press both times.
set -uo pipefail

program=${1:?usage: dragaway.sh PROGRAM}
away=${AWAY:-unmap}
fail_prefix="dragaway ($away)"
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/game.sh"
play "$program" 1280x1024x24 "$([ "$away" = minimise ] && echo openbox)"
deal

# The table below the title bar, whose clock ticks.
table() { import -window root -crop "562x600+$X+$((Y + 50))" "$work/$1.png"; }
same_table() {
    local differ
    differ=$(compare -metric AE "$work/before.png" "$work/$1.png" null: 2>&1)
    [ "$differ" = 0 ] || fail "$2: $differ pixels of the table differ from before the press"
}
card_x=$((X + 57)) # the last of the three cards of column 0 (card set 0)
card_y=$((Y + 279))
# A right click on a card only hides the tip, as the first press of any drag does.
xdotool mousemove "$card_x" "$card_y" click 3
xdotool mousemove $((X + 400)) $((Y + 600))
sleep 0.5
table before

xdotool mousemove "$card_x" "$card_y" mousedown 1
sleep 0.3
xdotool mousemove $((card_x + 80)) $((card_y + 60))
sleep 0.3
xdotool mousemove $((card_x + 160)) $((card_y + 150))
sleep 0.5
case "$away" in
unmap) xdotool windowunmap --sync "$main" ;;
minimise) xdotool windowminimize --sync "$main" ;;
*) fail "AWAY is unmap or minimise" ;;
esac
sleep 0.5
xdotool mouseup 1
sleep 0.5
xdotool windowmap --sync "$main"
[ "$away" = minimise ] && xdotool windowactivate --sync "$main"
sleep 1.5
# Moves with no button held: a card still carried would follow them.
xdotool mousemove $((X + 300)) $((Y + 560))
sleep 0.3
xdotool mousemove $((X + 400)) $((Y + 600))
sleep 1
kill -0 "$prog_pid" 2>/dev/null || fail "program ended: $(cat "$work/stderr.log")"
table after-away
same_table after-away "after the window came back"

# The next click, then a drag of the same card refused over the empty table: it slides back.
xdotool click 1
sleep 0.5
xdotool mousemove "$card_x" "$card_y" mousedown 1
sleep 0.3
xdotool mousemove $((card_x + 160)) $((card_y + 150))
sleep 0.3
xdotool mouseup 1
sleep 2
xdotool mousemove $((X + 400)) $((Y + 600))
sleep 0.5
table after-drag
same_table after-drag "after a refused drag that followed"
echo "dragaway ($away): the drag ended with the window, the card kept its place"
