#!/usr/bin/env bash
# smoke.sh WINDOWS_BIN [LINUX_BIN]: plays the Windows program (WINDOWS_BIN/lorvanta.exe and
# its Vort*.dll) under Wine on a private Xvfb with openbox, with real input from xdotool:
#   - the splash rolls up in its steps, then the main window (562 x 651) shows;
#   - "Weiter" shows the set-up table, whose card pictures match the Linux program's
#     (LINUX_BIN/lorvanta) pixel for pixel;
#   - "Start", a click on the stock, a refused drag that puts the card back, the window moved
#     by its title bar, Escape and "JA" to the quit question: the program ends with 0 and
#     leaves the settings file, six lines with CR LF, in the Wine user's documents folder;
#   - the card-set button resizes the window about its centre;
#   - a second start raises the first and ends;
#   - the end of the session (wineboot --end-session) during a game is granted, and the
#     program ends by itself without a question, its settings written;
#   - without Vort3.dll the program says so and ends, the settings file untouched;
#   - a change of the display mode hides the table and shows the information dialog, whose
#     "OK" ends the program.
# Every wait is bounded; Xvfb, openbox, the programs and the Wine server are cleaned up.
# SMOKE_KEEP=DIR keeps the screenshots there.
set -uo pipefail

win_bin=$(realpath "${1:?usage: smoke.sh WINDOWS_BIN [LINUX_BIN]}")
linux_bin=${2:-}
[ -n "$linux_bin" ] && linux_bin=$(realpath -m "$linux_bin")
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
shots=${SMOKE_KEEP:-$work/shots}
mkdir -p "$shots"
pids=()
failures=0

cleanup() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "smoke: FAIL: $*" >&2
    failures=$((failures + 1))
}
die() {
    echo "smoke: FAIL: $*" >&2
    exit 1
}
pass() { echo "smoke: ok: $*"; }

source "$here/smokelib.sh"

start_display
start_wine
echo "smoke: Xvfb on $DISPLAY, Wine prefix ready"

program_dir=$work/Lorvanta
mkdir -p "$program_dir"
cp "$win_bin"/lorvanta.exe "$win_bin"/Vort1.dll "$win_bin"/Vort2.dll "$win_bin"/Vort3.dll "$program_dir/"
settings=$(documents_folder)/lvt.ini
rm -f "$settings"

# ---- start-up: the splash rolls up, the main window shows ---------------------------------

start_program "$program_dir"
main_pid=$started
watch_splash "$main_pid"
if find_window "$main_pid" 562 651 20; then
    main=$found
    pass "main window ${found} is 562x651 after the splash"
else
    die "no 562x651 main window"
fi
settle_window "$main" 1
shoot "$main" title
check_icon "$main" "the main window"

# ---- the card-set switch resizes about the centre, and back ---------------------------------

# Card sets 1, 2 and back to 0, each about the previous window's centre.
for size in 698x775 626x723 562x651; do
    before=$(window_rect "$main")
    click "$main" 47 19 # the card-set button
    if find_window "$main_pid" "${size%x*}" "${size#*x}" 15; then
        check_centre_kept "$before" "$(window_rect "$found")" "the card-set button"
        main=$found
    else
        fail "the card-set button did not make the window $size"
    fi
    settle_window "$main" 1
done

# ---- the set-up table against the Linux program --------------------------------------------

click "$main" 280 605 # "Weiter"
settle_window "$main" 2
shoot "$main" setup
if [ -x "$linux_bin/lorvanta" ]; then
    compare_with_linux "$linux_bin" "$shots/setup.png"
else
    echo "smoke: skipped: no Linux program at '$linux_bin' to compare the cards with"
fi

# ---- a game: deal, a stock click, a refused drag -------------------------------------------

click "$main" 280 605 # "Start": shuffles and deals three rows
settle_window "$main" 4
click "$main" 57 585 # the stock deals a row
settle_window "$main" 3
shoot "$main" dealt
refused_drag "$main"

# ---- the window follows its title bar ------------------------------------------------------

move_by_title_bar "$main"

# ---- the second start raises the first and ends --------------------------------------------

second_start_raises_first "$program_dir" "$main"

# ---- Escape asks, "JA" ends ----------------------------------------------------------------

xdotool windowfocus --sync "$main" 2>/dev/null
xdotool key --window "$main" Escape
if find_window "$main_pid" 335 185 10; then
    pass "Escape asks the quit question"
    check_icon "$found" "the quit question"
    click "$found" 98 140 # "JA"
else
    fail "no quit question after Escape"
fi
expect_exit "$main_pid" 15 "the program after JA"
check_settings_file "$settings"

# ---- the end of the session during a game --------------------------------------------------

session_end "$program_dir" "$settings"

# ---- a missing card-image library ----------------------------------------------------------

missing_library "$program_dir" "$settings"

# ---- a display change ends the program through the information dialog ---------------------

display_change "$program_dir" "$win_bin/lv_displaychange.exe"

[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "smoke: all checks passed"
