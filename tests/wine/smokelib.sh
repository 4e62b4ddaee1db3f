# Steps of smoke.sh: the private display and Wine, finding windows, real input, checks.
# Sourced; uses work, shots, pids, fail, pass, die of the caller.

start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 3>"$work/display" &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || die "Xvfb gave no display number: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n1 "$work/display")"
    # A second display mode for the display-change step: Wine learns the modes when it starts.
    xrandr --newmode 1024x768 63.5 1024 1072 1176 1328 768 771 775 798 -hsync +vsync >/dev/null 2>&1
    xrandr --addmode screen 1024x768 >/dev/null 2>&1
    # A window manager as players have one: activation and hiding behave as on a desktop.
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
        sleep 0.1
    done
}

start_wine() {
    export HOME=$work/home
    export XDG_RUNTIME_DIR=$work/run
    export WINEPREFIX=$work/prefix
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winealsa.drv,winepulse.drv=d"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    # A full disk ends wineboot with the same lines as a good run: the free space tells them apart.
    timeout 120 wineboot -i >"$work/wineboot.log" 2>&1 ||
        die "wineboot failed: $(tail -5 "$work/wineboot.log")
$(df -h "$work" | tail -n1)"
    # A persistent server: otherwise each start waits for the last one's server to go.
    wineserver -p </dev/null >/dev/null 2>&1
    # Liberation Sans, metric-compatible with Arial, answers to the name the program asks for.
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ /d 'Liberation Sans' /f \
        >/dev/null 2>&1
}

# The Wine user's documents folder, as the program sees it.
documents_folder() {
    local user
    user=$(ls "$WINEPREFIX/drive_c/users" | grep -v -x -e Public -e root | head -n1)
    [ -n "$user" ] || user=root
    echo "$WINEPREFIX/drive_c/users/$user/Documents"
}

start_program() {
    local dir=$1
    (cd "$dir" && exec wine ./lorvanta.exe) >>"$work/program.log" 2>&1 &
    started=$!
    pids+=($started)
}

# Windows of the program named ^Lorvanta with the given client size; Wine's processes are not
# the shell's children, so the name and size tell them apart.
windows_of_size() {
    local w=$1 h=$2 id geometry
    for id in $(xdotool search --onlyvisible --name '^Lorvanta' 2>/dev/null); do
        geometry=$(xwininfo -id "$id" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
        [ "$geometry" = "${w}x${h}" ] && echo "$id"
    done
}

find_window() {
    local pid=$1 w=$2 h=$3 seconds=$4
    found=""
    local deadline=$((SECONDS + seconds))
    while [ $SECONDS -lt $deadline ]; do
        found=$(windows_of_size "$w" "$h" | tail -n1)
        [ -n "$found" ] && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Left, top, width, height of a window on the screen.
window_rect() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

settle_window() {
    sleep "$2"
}

click() {
    local window=$1 x=$2 y=$3
    xdotool mousemove --window "$window" "$x" "$y" sleep 0.1 click 1
    sleep 0.3
}

shoot() {
    import -display "$DISPLAY" -window "$1" "$shots/$2.png" 2>/dev/null || fail "no screenshot $2"
}

expect_exit() {
    local pid=$1 seconds=$2 what=$3
    local deadline=$((SECONDS + seconds))
    while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        fail "$what still runs after $seconds s"
        return 1
    fi
    wait "$pid"
    local rc=$?
    if [ "$rc" -eq 0 ]; then
        pass "$what ended with 0"
    else
        fail "$what ended with $rc"
    fi
}

# The splash lies over the main window at its size and shrinks from the bottom in steps of
# 50 pixels: 900 ms after it shows, then 350 ms, then every 70 ms.
watch_splash() {
    local pid=$1 id="" start now height last="" steps=0 first_step="" last_step=""
    local deadline=$((SECONDS + 20))
    while [ -z "$id" ] && [ $SECONDS -lt $deadline ]; do
        id=$(xdotool search --onlyvisible --name '^Lorvanta$' 2>/dev/null | head -n1)
        [ -z "$id" ] && sleep 0.02
    done
    [ -n "$id" ] || { fail "no splash window"; return; }
    start=$(date +%s%N)
    local heights=()
    while [ $SECONDS -lt $deadline ]; do
        height=$(xwininfo -id "$id" 2>/dev/null | awk '/Map State:/ {m=$3} /Height:/ {h=$2} END {if (m == "IsViewable") print h}')
        [ -z "$height" ] && break
        if [ "$height" != "$last" ]; then
            now=$(( ($(date +%s%N) - start) / 1000000 ))
            heights+=("$height@${now}ms")
            [ -n "$last" ] && [ -z "$first_step" ] && first_step=$now
            [ -n "$last" ] && last_step=$now
            [ -n "$last" ] && steps=$((steps + 1))
            last=$height
        fi
        sleep 0.01
    done
    echo "smoke: splash heights ${heights[*]}"
    if [ "${heights[0]%%@*}" != 651 ]; then
        fail "the splash did not open at the main window's height 651"
    elif [ -z "$first_step" ] || [ "$first_step" -lt 1100 ]; then
        fail "the splash rolled up before 900 + 350 ms (first step at ${first_step:-never} ms)"
    elif [ "$steps" -lt 4 ]; then
        fail "the splash rolled up in $steps visible steps"
    elif [ $(((last_step - first_step) / (steps - 1))) -lt 60 ]; then
        fail "the splash's steps came faster than every 70 ms ($first_step to $last_step ms for $steps steps)"
    else
        pass "the splash rolls up: first step after ${first_step} ms, $steps steps, $(((last_step - first_step) / (steps - 1))) ms apart"
    fi
    local h
    for h in "${heights[@]}"; do
        h=${h%%@*}
        [ $(((651 - h) % 50)) -eq 0 ] || fail "splash height $h is no step of 50 from 651"
    done
}

# Every card picture of the set-up table (the eight foundations and the stock) as the Linux
# program shows it; the counters' and the button's text are left out.
card_regions=("512x72+30+80" "54x72+30+549")

compare_with_linux() {
    local linux_bin=$1 windows_shot=$2
    local lhome=$work/linux-home lrun=$work/linux-run
    mkdir -p "$lhome" "$lrun"
    chmod 700 "$lrun"
    HOME=$lhome XDG_RUNTIME_DIR=$lrun XDG_CONFIG_HOME=$lhome/.config "$linux_bin/lorvanta" >"$work/linux.log" 2>&1 &
    local lpid=$!
    pids+=($lpid)
    sleep 4 # the splash
    local id=""
    for candidate in $(xdotool search --onlyvisible --pid "$lpid" 2>/dev/null); do
        [ "$(xwininfo -id "$candidate" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')" = 562x651 ] && id=$candidate
    done
    if [ -z "$id" ]; then
        fail "the Linux program showed no 562x651 window"
        return
    fi
    click "$id" 280 605
    sleep 2
    shoot "$id" setup-linux
    xdotool windowfocus --sync "$id" 2>/dev/null
    xdotool key --window "$id" Escape
    sleep 1
    kill "$lpid" 2>/dev/null
    local region diff
    for region in "${card_regions[@]}"; do
        convert "$windows_shot" -crop "$region" +repage "$work/cards-windows.png"
        convert "$shots/setup-linux.png" -crop "$region" +repage "$work/cards-linux.png"
        diff=$(compare -metric AE "$work/cards-windows.png" "$work/cards-linux.png" null: 2>&1)
        if [ "$diff" = 0 ]; then
            pass "cards in $region identical to the Linux program's"
        else
            fail "cards in $region differ from the Linux program's in $diff pixels"
        fi
    done
}

# The last card of column 0 is carried over the table, then dropped where no pile takes it:
# it slides back. While it is carried, the frame after each move shows it under the pointer.
refused_drag() {
    local window=$1
    convert "$shots/dealt.png" -crop 54x200+30+195 +repage "$work/column-before.png"
    xdotool mousemove --window "$window" 57 320 sleep 0.2 mousedown 1 sleep 0.2
    carried_card_follows "$window"
    xdotool mousemove --window "$window" 300 50 sleep 0.2 mouseup 1
    sleep 3
    shoot "$window" refused
    convert "$shots/refused.png" -crop 54x200+30+195 +repage "$work/column-after.png"
    local diff
    diff=$(compare -metric AE "$work/column-before.png" "$work/column-after.png" null: 2>&1)
    if [ "$diff" = 0 ]; then
        pass "a refused drag puts the card back"
    else
        fail "after a refused drag column 0 differs in $diff pixels"
    fi
}

# A patch of the pressed card around the grip (57, 320) must lie under the pointer in the
# first screenshot after each of a dozen moves, 80 ms apart as a slow hand makes them.
carried_card_follows() {
    local window=$1 i dx dy diff late=0 first_late=""
    convert "$shots/dealt.png" -crop 20x20+47+310 +repage "$work/grip.png"
    for i in $(seq 1 12); do
        dx=$((i * 17)) dy=$((-i * 6))
        xdotool mousemove --window "$window" $((57 + dx)) $((320 + dy)) sleep 0.08
        shoot "$window" carried-$i
        convert "$shots/carried-$i.png" -crop 20x20+$((47 + dx))+$((310 + dy)) +repage "$work/carried.png"
        diff=$(compare -metric AE "$work/grip.png" "$work/carried.png" null: 2>&1)
        if [ "$diff" != 0 ]; then
            late=$((late + 1))
            [ -z "$first_late" ] && first_late=$i
        fi
    done
    if [ "$late" -eq 0 ]; then
        pass "the carried card is under the pointer after each of 12 moves"
    else
        fail "the carried card is not under the pointer after $late of 12 moves (first: move $first_late)"
    fi
}

move_by_title_bar() {
    local window=$1 before after
    before=$(window_rect "$window")
    xdotool mousemove --window "$window" 300 12 sleep 0.2 mousedown 1 sleep 0.2 \
        mousemove_relative 20 10 sleep 0.1 mousemove_relative 20 10 sleep 0.2 mouseup 1
    sleep 0.5
    after=$(window_rect "$window")
    read -r bx by _ _ <<<"$before"
    read -r ax ay _ _ <<<"$after"
    if [ $((ax - bx)) -eq 40 ] && [ $((ay - by)) -eq 20 ]; then
        pass "the title bar moves the window by the pointer's way"
    else
        fail "the title bar drag moved the window from $bx,$by to $ax,$ay (pointer moved 40,20)"
    fi
}

check_centre_kept() {
    local before=$1 after=$2 what=$3
    read -r bx by bw bh <<<"$before"
    read -r ax ay aw ah <<<"$after"
    local dx=$(((2 * ax + aw) - (2 * bx + bw))) dy=$(((2 * ay + ah) - (2 * by + bh)))
    if [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]; then
        pass "$what: ${aw}x${ah} about the same centre"
    else
        fail "$what: the centre moved by $((dx / 2)),$((dy / 2))"
    fi
}

second_start_raises_first() {
    local dir=$1 main=$2
    xdotool windowminimize --sync "$main" 2>/dev/null
    start_program "$dir"
    local second=$started
    expect_exit "$second" 15 "the second start"
    sleep 1
    local state
    state=$(xwininfo -id "$main" | awk '/Map State:/ {print $3}')
    if [ "$state" = IsViewable ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]; then
        pass "the second start brought the first window forward"
    else
        fail "after the second start the first window is $state, active is $(xdotool getactivewindow 2>/dev/null)"
    fi
}

check_settings_file() {
    local file=$1
    if [ ! -f "$file" ]; then
        fail "no settings file at $file"
        return
    fi
    local expected
    expected=$(printf '[setup]\r\nkahi=1\r\nhigf=0\r\nweka=0\r\nton=1\r\nein=0\r\n' | od -c)
    if [ "$(od -c <"$file")" = "$expected" ]; then
        pass "the settings file holds its six lines with CR LF"
    else
        fail "the settings file reads: $(od -c <"$file" | head -5)"
    fi
}

# The end of the session during a game: granted at once, no question; the program ends by
# itself with its settings written (the card back chosen in this run among them).
session_end() {
    local dir=$1 settings=$2
    rm -f "$settings"
    start_program "$dir"
    local pid=$started
    sleep 4 # the splash
    if ! find_window "$pid" 562 651 20; then
        fail "no main window for the end of the session"
        return
    fi
    local main=$found
    click "$main" 280 605 # "Weiter"
    sleep 1
    click "$main" 280 605 # "Start"
    sleep 4
    click "$main" 72 19 # the card-back button: card back 2
    sleep 0.5
    local start=$SECONDS
    timeout 60 wineboot --end-session >>"$work/program.log" 2>&1
    local rc=$?
    if [ "$rc" -eq 0 ]; then
        pass "the end of the session is granted ($((SECONDS - start)) s)"
    else
        fail "wineboot --end-session ended with $rc"
    fi
    expect_exit "$pid" 10 "the program at the end of the session"
    if grep -q $'^kahi=2\r$' "$settings" 2>/dev/null; then
        pass "the end of the session wrote the settings"
    else
        fail "after the end of the session the settings file reads: $(od -c "$settings" 2>&1 | head -3)"
    fi
}

missing_library() {
    local full=$1 settings=$2
    local dir=$work/without3
    mkdir -p "$dir"
    cp "$full"/lorvanta.exe "$full"/Vort1.dll "$full"/Vort2.dll "$dir/"
    # Written by hand: a rewrite by the program would change its spelling.
    printf '; mine\r\n[Setup]\r\nkahi = 2\r\nhigf=0x1\r\nweka=2\r\n' >"$settings"
    local sum
    sum=$(md5sum <"$settings")
    start_program "$dir"
    local pid=$started id=""
    local deadline=$((SECONDS + 20))
    while [ -z "$id" ] && [ $SECONDS -lt $deadline ] && kill -0 "$pid" 2>/dev/null; do
        id=$(xdotool search --onlyvisible --name '^Lorvanta' 2>/dev/null | head -n1)
        [ -z "$id" ] && sleep 0.2
    done
    if [ -z "$id" ]; then
        fail "without Vort3.dll no message shows"
        return
    fi
    shoot "$id" missing-library
    pass "without Vort3.dll a message shows ($(window_rect "$id"))"
    xdotool windowfocus --sync "$id" 2>/dev/null
    xdotool key Return
    expect_exit "$pid" 15 "the program without Vort3.dll"
    if [ "$(md5sum <"$settings")" = "$sum" ]; then
        pass "the settings file is untouched"
    else
        fail "the settings file changed without Vort3.dll"
    fi
}

display_change() {
    local dir=$1 helper=$2
    if [ ! -f "$helper" ]; then
        echo "smoke: skipped: no $helper to change the display mode with"
        return
    fi
    rm -f "$(documents_folder)/lvt.ini" # the first card set's table
    start_program "$dir"
    local pid=$started
    if ! find_window "$pid" 562 651 20; then
        fail "no main window for the display change"
        return
    fi
    local main=$found
    sleep 3 # the splash
    wine "$helper" 1024 768 >>"$work/program.log" 2>&1 || { fail "the display mode did not change"; return; }
    if find_window "$pid" 335 185 10; then
        local state
        state=$(xwininfo -id "$main" 2>/dev/null | awk '/Map State:/ {print $3}')
        [ "$state" != IsViewable ] && pass "a display change hides the table" || fail "the table stays shown after a display change"
        read -r x y _ _ <<<"$(window_rect "$found")"
        if [ "$x" -eq $(((1024 - 335) / 2)) ] && [ "$y" -eq $(((768 - 185) / 2)) ]; then
            pass "the information dialog is centred on the new screen"
        else
            fail "the information dialog is at $x,$y on the 1024x768 screen"
        fi
        shoot "$found" display-change
        click "$found" 167 152 # "OK"
        expect_exit "$pid" 15 "the program after the information dialog's OK"
    else
        fail "no information dialog after the display change"
    fi
    wine "$helper" 1280 1024 >/dev/null 2>&1
}

# The program's 48-pixel picture reaches the window manager for task bars and switchers.
# Wine may set the property just after it maps the window: it is given two seconds.
check_icon() {
    local window=$1 what=$2
    local deadline=$((SECONDS + 2))
    while ! xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q "Icon (48 x 48)"; do
        if [ $SECONDS -ge $deadline ]; then
            fail "$what has no 48 x 48 icon"
            return
        fi
        sleep 0.1
    done
    pass "$what has the program's icon"
}
