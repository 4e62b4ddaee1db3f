#!/usr/bin/env bash
# appid.sh PROGRAM DESKTOP_ENTRY: a desktop matches the game's windows to its desktop entry by
# the entry's file name (Wayland's app id) or its StartupWMClass (X11's WM_CLASS). A copy of
# the program under another name is started natively under a nested weston, where the app id
# is read from what it sends the compositor (libwayland's WAYLAND_DEBUG), and on the bare
# Xvfb, where WM_CLASS is read from its window.
set -uo pipefail

program=${1:?usage: appid.sh PROGRAM DESKTOP_ENTRY}
entry=${2:?usage: appid.sh PROGRAM DESKTOP_ENTRY}
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/weston.sh"
start_xvfb 1280x1024x24
wanted=$(basename "$entry" .desktop)
class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ "$class" = "$wanted" ] || fail "the entry's StartupWMClass is \"$class\", its name \"$wanted\""

# Under another name, beside the card sets it loads from its own folder.
mkdir -p "$work/home" "$work/copy"
cp "$program" "$work/copy/game-under-another-name"
ln -s "$(dirname "$program")"/Vort*.so "$work/copy/"
copy="$work/copy/game-under-another-name"

start_weston 1200x960
env -u DISPLAY HOME="$work/home" XDG_RUNTIME_DIR="$wayland_runtime" XDG_CONFIG_HOME="$work/home/.config" \
    SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy WAYLAND_DEBUG=client \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$copy" >"$work/wayland.log" 2>&1 &
prog_pid=$!
for _ in $(seq 100); do
    grep -q 'set_app_id(' "$work/wayland.log" && break
    kill -0 "$prog_pid" 2>/dev/null || fail "the program ended on Wayland: $(grep -v '^\[' "$work/wayland.log" | tail -5)"
    sleep 0.1
done
ids=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_app_id("\([^"]*\)").*/\1/p' "$work/wayland.log" | sort -u)
[ "$ids" = "$wanted" ] || fail "the Wayland windows' app ids are \"$ids\", not \"$wanted\""
echo "$fail_prefix: Wayland app id $ids"
kill "$prog_pid"
wait "$prog_pid" 2>/dev/null
stop_weston

env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" SDL_AUDIODRIVER=dummy "$copy" >"$work/x11.log" 2>&1 &
prog_pid=$!
classes=""
for _ in $(seq 100); do
    classes=$(for w in $(xdotool search --pid "$prog_pid" 2>/dev/null); do xprop -id "$w" WM_CLASS; done |
        sed -n 's/^WM_CLASS(STRING) = //p' | sort -u)
    [ -n "$classes" ] && break
    kill -0 "$prog_pid" 2>/dev/null || fail "the program ended on X11: $(tail -5 "$work/x11.log")"
    sleep 0.1
done
[ "$classes" = "\"$wanted\", \"$wanted\"" ] || fail "the X11 windows' WM_CLASS is $classes, not \"$wanted\""
echo "$fail_prefix: X11 WM_CLASS $classes"
echo "$fail_prefix: PASS"
