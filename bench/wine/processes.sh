# Processor time of processes, and the processes of the private Wine prefix. Sourced by the
# benchmarks of this folder; WINEPREFIX is the prefix's.

# Processor ticks (user + system) of the given processes.
ticks() {
    local total=0 pid
    for pid in "$@"; do
        [ -r "/proc/$pid/stat" ] || continue
        total=$((total + $(awk '{sub(/.*\) /, ""); print $12 + $13}' "/proc/$pid/stat")))
    done
    echo "$total"
}

# Every process of the private prefix but the given ones.
wine_helpers() {
    local pid
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        [[ " $* " == *" $pid "* ]] && continue
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && echo "$pid"
    done
    # The server is started without the variable in some versions: find it by its folder.
    for pid in $(pgrep -x wineserver); do
        [ "$(readlink "/proc/$pid/cwd")" = "$(readlink -f "$WINEPREFIX")" ] && echo "$pid"
    done
}

# Context switches (voluntary and not) of every thread of the given process: its wake-ups.
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n + 0}'
}

# Processor time of the given processes in microseconds, every thread's (finer than ticks).
cpu_us() {
    cat $(for pid in "$@"; do echo /proc/"$pid"/task/*/schedstat; done) 2>/dev/null |
        awk '{ns += $1} END {printf "%d\n", ns / 1000}'
}
