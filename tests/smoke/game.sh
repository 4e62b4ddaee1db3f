# Sourced after xvfb.sh by the scripts that play the game on their private Xvfb.
# start_game PROGRAM starts it with its settings and instance lock in folders of this run
# ($work/home, $work/run), stdout to $work/stdout.log, stderr to $work/stderr.log, and sets
# $prog_pid. find_main waits for its main window, after the splash, and sets $main and its
# place $X, $Y. deal presses "Weiter" and "Start" and waits for the three rows.
# start_wm NAME starts a window manager, ended with the rest at exit. play PROGRAM GEOMETRY
# [WM] does it all: an Xvfb of GEOMETRY, the window manager if one is named, the program and
# its main window.

start_wm() {
    "$1" >"$work/wm.log" 2>&1 &
    wm_pid=$!
    trap 'kill "$wm_pid" 2>/dev/null; cleanup' EXIT
    sleep 1
}

start_game() {
    mkdir -p "$work/home" "$work/run"
    chmod 700 "$work/run"
    HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config" SDL_AUDIODRIVER=dummy \
        "$1" >"$work/stdout.log" 2>"$work/stderr.log" &
    prog_pid=$!
}

# The main window goes by its caption: the splash lies over it at first with the same size.
main_window() { xdotool search --all --onlyvisible --pid "$prog_pid" --name '^Lorvanta .' 2>/dev/null | head -n1; }

find_main() {
    main=""
    local deadline=$((SECONDS + 20))
    while [ -z "$main" ] && [ $SECONDS -lt $deadline ]; do
        kill -0 "$prog_pid" 2>/dev/null || fail "program ended early: $(cat "$work/stderr.log")"
        main=$(main_window)
        [ -z "$main" ] && sleep 0.2
    done
    [ -n "$main" ] || fail "no main window"
    sleep 4 # the splash rolls up
    eval "$(xdotool getwindowgeometry --shell "$main")"
}

deal() {
    xdotool windowfocus --sync "$main" 2>/dev/null
    xdotool key Return
    sleep 1
    xdotool key Return
    sleep 3
}

# Waits up to $1 seconds for the program to end; sets $rc, fails when it still runs.
wait_end() {
    local deadline=$((SECONDS + $1))
    while kill -0 "$prog_pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
        sleep 0.1
    done
    kill -0 "$prog_pid" 2>/dev/null && fail "program still runs $1 s after $2"
    wait "$prog_pid"
    rc=$?
    prog_pid=""
}

play() {
    start_xvfb "$2"
    [ -n "${3:-}" ] && start_wm "$3"
    start_game "$1"
    find_main
}
