#!/usr/bin/env bash
# reproducible.sh BUILD_DIR: the Windows program, its card libraries, the zip and the
# installer come out byte for byte the same when made again from the same sources: the
# program and the libraries are linked a second time (a second later, so a link time would
# show), and both are packaged twice. Costs a link of the four files and two packagings.
set -uo pipefail
build=$(realpath "${1:?usage: reproducible.sh BUILD_DIR}")
root=$(dirname "$(dirname "$(dirname "$(realpath "$0")")")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
files=(lorvanta.exe Vort1.dll Vort2.dll Vort3.dll)
failures=0

"$root/packaging/windows/package.sh" "$build" "$work/first" >/dev/null || exit 1
mkdir -p "$work/linked"
for file in "${files[@]}"; do
    mv "$build/bin/$file" "$work/linked/"
done
sleep 1
cmake --build "$build" --target lorvanta >/dev/null || exit 1
for file in "${files[@]}"; do
    if cmp -s "$work/linked/$file" "$build/bin/$file"; then
        echo "reproducible: ok: $file links to the same bytes"
    else
        echo "reproducible: FAIL: $file differs when linked again: $(cmp -l "$work/linked/$file" "$build/bin/$file" | wc -l) bytes" >&2
        failures=$((failures + 1))
    fi
done
sleep 1
"$root/packaging/windows/package.sh" "$build" "$work/second" >/dev/null || exit 1
for made in "$work/first"/*; do
    name=$(basename "$made")
    if cmp -s "$made" "$work/second/$name"; then
        echo "reproducible: ok: $name is made the same twice ($(stat -c %s "$made") bytes)"
    else
        echo "reproducible: FAIL: $name differs when made again: $(cmp -l "$made" "$work/second/$name" | wc -l) bytes" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ]
