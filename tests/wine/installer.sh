#!/usr/bin/env bash
# installer.sh SETUP_EXE: the Windows installer as a player runs it, under Wine on a private
# Xvfb: silently (/S) without administrator rights into the user's programs folder, with its
# Start-menu entry and an uninstall key with publisher and size; the installed program starts
# and ends; while it runs, installer and uninstaller give up; the silent uninstaller removes
# what was installed and leaves the settings file alone.
set -uo pipefail

setup=$(realpath "${1:?usage: installer.sh SETUP_EXE}")
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
shots=$work
pids=()
failures=0
cleanup() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "installer: FAIL: $*" >&2
    failures=$((failures + 1))
}
die() {
    echo "installer: FAIL: $*" >&2
    exit 1
}
pass() { echo "installer: ok: $*"; }
source "$here/smokelib.sh"

start_display
start_wine

user_dir=$(dirname "$(documents_folder)")
target=$user_dir/AppData/Local/Programs/Lorvanta
link=$user_dir/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Lorvanta.lnk
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lorvanta'
installed=(lorvanta.exe Vort1.dll Vort2.dll Vort3.dll LIESMICH.txt README.txt LICENSE.txt uninstall.exe)

timeout 60 wine "$setup" /S
rc=$?
[ "$rc" -eq 0 ] || die "the silent installer ended with $rc"
for file in "${installed[@]}"; do
    [ -f "$target/$file" ] || fail "not installed: $file"
done
[ -f "$link" ] && pass "Start-menu entry" || fail "no Start-menu entry at $link"
uninstall=$(wine reg query "$key" /v QuietUninstallString 2>/dev/null | tr -d '\r' | awk -F'REG_SZ' '/REG_SZ/ {sub(/^ +/, "", $2); print $2}')
[ -n "$uninstall" ] && pass "uninstall key: $uninstall" || fail "no uninstall key $key"
reg_value() {
    wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v v="$1" '$1 == v {print $3}'
}
publisher=$(wine reg query "$key" /v Publisher 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p')
[ "$publisher" = Vru-Software ] && pass "publisher: $publisher" || fail "the uninstall key's publisher is '$publisher'"
size=$(reg_value EstimatedSize)
installed_kb=$(du -sk "$target" | cut -f1)
if [ -n "$size" ] && [ $((size)) -gt $((installed_kb / 2)) ] && [ $((size)) -le $((installed_kb + 64)) ]; then
    pass "estimated size $((size)) KB (the folder takes $installed_kb KB)"
else
    fail "the uninstall key's estimated size is '$size' (the folder takes $installed_kb KB)"
fi

# The installed program, started from its folder, shows its window and ends on Escape.
start_program "$target"
pid=$started
if find_window "$pid" 562 651 20; then
    pass "the installed program shows its main window"
    sleep 3 # the splash
    xdotool windowfocus --sync "$found" 2>/dev/null
    xdotool key Escape
    expect_exit "$pid" 15 "the installed program"
else
    fail "the installed program showed no main window"
fi
settings=$(documents_folder)/lvt.ini
[ -f "$settings" ] || fail "the installed program wrote no settings file"

# While the game runs, neither the installer nor the uninstaller goes on (silently, they give up).
start_program "$target"
pid=$started
if find_window "$pid" 562 651 20; then
    sum=$(md5sum "$target/lorvanta.exe")
    timeout 60 wine "$setup" /S
    rc=$?
    [ "$rc" -ne 0 ] && pass "the installer gives up while the game runs ($rc)" || fail "the installer went on while the game ran"
    timeout 60 wine "$target/uninstall.exe" /S
    sleep 3
    [ -f "$target/lorvanta.exe" ] && [ "$(md5sum "$target/lorvanta.exe")" = "$sum" ] &&
        pass "the uninstaller leaves the running game alone" || fail "the uninstaller went on while the game ran"
    xdotool windowfocus --sync "$found" 2>/dev/null
    xdotool key Escape
    expect_exit "$pid" 15 "the installed program, the second time"
else
    fail "the installed program showed no main window the second time"
fi

# The uninstaller copies itself away and returns at once: wait for the folder to go.
timeout 60 wine "$target/uninstall.exe" /S
deadline=$((SECONDS + 20))
while [ -d "$target" ] && [ $SECONDS -lt $deadline ]; do
    sleep 0.2
done
[ -d "$target" ] && fail "left behind in the program folder: $(ls "$target")" || pass "the program folder is gone"
[ -e "$link" ] && fail "the Start-menu entry is still there" || pass "the Start-menu entry is gone"
wine reg query "$key" >/dev/null 2>&1 && fail "the uninstall key is still there" || pass "the uninstall key is gone"
[ -f "$settings" ] && pass "the settings file stays" || fail "the uninstaller removed the settings file"

[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "installer: all checks passed"
