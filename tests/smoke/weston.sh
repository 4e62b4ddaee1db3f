# Sourced after xvfb.sh by the scripts that run a program under Wayland. start_weston WxH
# [--xwayland] starts a nested weston on the Xvfb (its output a WxH window at the screen's
# top-left, which the Xvfb's screenshots show) and exports WAYLAND_DISPLAY and wayland_runtime,
# the private runtime folder its socket lies in; with --xwayland also its X server, whose
# display is then $xwayland_display. start_headless_weston starts one without output or seat.
# Both are stopped on exit, before the Xvfb.
weston_pid=""
wayland_runtime="$work/wayland"
stop_weston() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    [ -n "$weston_pid" ] && wait "$weston_pid" 2>/dev/null
    weston_pid=""
}
trap 'stop_weston; cleanup' EXIT

# run_weston ARGS...: weston with ARGS on a socket of its own; waits until clients can connect.
run_weston() {
    mkdir -p "$wayland_runtime"
    chmod 700 "$wayland_runtime"
    # No configuration of whoever runs the tests; no fade to black while a test waits.
    XDG_RUNTIME_DIR="$wayland_runtime" weston --no-config --idle-time=0 --socket=lv-wayland "$@" \
        >"$work/weston.log" 2>&1 &
    weston_pid=$!
    export WAYLAND_DISPLAY=lv-wayland
    for _ in $(seq 100); do
        [ -S "$wayland_runtime/lv-wayland" ] && return
        kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start: $(tail -5 "$work/weston.log")"
        sleep 0.1
    done
    fail "weston made no socket: $(tail -5 "$work/weston.log")"
}

start_weston() {
    weston_width=${1%x*}
    run_weston --backend=x11-backend.so --use-pixman --width="${1%x*}" --height="${1#*x}" "${@:2}"
    if [ "${2:-}" = --xwayland ]; then
        for _ in $(seq 100); do
            xwayland_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")
            [ -n "$xwayland_display" ] && break
            sleep 0.1
        done
        [ -n "$xwayland_display" ] || fail "weston started no XWayland: $(tail -5 "$work/weston.log")"
    fi
    # Its desktop is drawn once its shell client runs.
    for _ in $(seq 100); do
        xwininfo -root -tree 2>/dev/null | grep -q '"Weston Compositor' && pgrep -P "$weston_pid" >/dev/null && return
        sleep 0.1
    done
    fail "weston showed no output on $DISPLAY: $(tail -5 "$work/weston.log")"
}

start_headless_weston() { run_weston --backend=headless-backend.so; }

# pointer_to X Y: puts weston's pointer at X Y of the screen. Weston's X11 output takes the
# X pointer's moves as relative ones and its entry as absolute: the pointer leaves the output
# first and enters it at X Y.
pointer_to() {
    xdotool mousemove "$((${weston_width:-1200} + 20))" 5
    sleep 0.1
    xdotool mousemove "$1" "$2"
    sleep 0.1
}
