#!/usr/bin/env bash
# refusals.sh PROGRAM: where PROGRAM can show no window, it says why in one line on stderr and
# ends with a non-zero exit code within a few seconds, never running unseen: without any
# display, on a Wayland compositor without a seat (headless weston), on an 8-bit X screen.
set -uo pipefail

program=${1:?usage: refusals.sh PROGRAM}
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/weston.sh"

# expect_refusal WHAT TEXT ENV...: PROGRAM run with ENV ends within 5 s, non-zero, its stderr
# one line holding TEXT.
expect_refusal() {
    local what=$1 text=$2
    shift 2
    mkdir -p "$work/home" "$work/run"
    chmod 700 "$work/run"
    local start=$SECONDS
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_RUNTIME_DIR="$work/run" "$@" \
        timeout 5 "$program" >"$work/out.log" 2>"$work/err.log"
    local rc=$?
    [ "$rc" -ne 124 ] || fail "$what: still running after 5 s"
    [ "$rc" -ne 0 ] || fail "$what: exit code 0"
    [ "$(wc -l <"$work/err.log")" -eq 1 ] || fail "$what: stderr is not one line: $(cat "$work/err.log")"
    grep -qF "$text" "$work/err.log" || fail "$what: stderr says: $(cat "$work/err.log")"
    echo "refusals: $what: exit code $rc after $((SECONDS - start)) s: $(cat "$work/err.log")"
}

mkdir -p "$work/empty"
chmod 700 "$work/empty"
expect_refusal "no display" "lorvanta: no usable display" XDG_RUNTIME_DIR="$work/empty"

start_headless_weston
expect_refusal "compositor without a seat" "lorvanta: the Wayland compositor offers no seat" \
    XDG_RUNTIME_DIR="$wayland_runtime" WAYLAND_DISPLAY="$WAYLAND_DISPLAY"
stop_weston

start_xvfb 640x480x8
expect_refusal "8-bit X screen" "lorvanta: cannot show a window: the X display's visual (depth 8" DISPLAY="$DISPLAY"
echo "refusals: PASS"
