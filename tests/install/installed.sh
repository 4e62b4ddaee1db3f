#!/usr/bin/env bash
# installed.sh tree BUILD_DIR SMOKE_SCRIPT
#     cmake --install a build of the game alone into a temporary prefix, check what lies where,
#     validate the menu entry and the metainfo, start the installed program (its link), and
#     uninstall it as the README says.
# installed.sh package DEB SMOKE_SCRIPT
#     check the Debian package with lintian (every tag, pedantic ones too: the false positives
#     are overridden in the package), unpack it with dpkg-deb -x into a temporary folder and
#     start the program from there.
# installed.sh reproducible DEB DEB
#     the packages of two builds in two folders are the same bytes; if not, which files differ.
# Nothing is installed on the system itself; the temporary folders go at the end.
set -uo pipefail

mode=${1:?usage: installed.sh tree|package|reproducible ARGS...}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "installed: FAIL: $*" >&2; exit 1; }

app_id=de.vru_software.Lorvanta

# The layout below ROOT/PREFIX that both ways must give; LINKDIR holds the link on the path,
# PREFIX is where the tree lies once installed (the manual page names its folders).
check_tree() {
    local root=$1 linkdir=$2 prefix=$3
    [ -L "$root/$linkdir/lorvanta" ] || fail "$linkdir/lorvanta is no symbolic link"
    [ "$(readlink "$root/$linkdir/lorvanta")" = "../lib/lorvanta/lorvanta" ] ||
        fail "$linkdir/lorvanta points to $(readlink "$root/$linkdir/lorvanta")"
    [ -x "$root/lib/lorvanta/lorvanta" ] || fail "no program in lib/lorvanta"
    for n in 1 2 3; do
        [ -f "$root/lib/lorvanta/Vort$n.so" ] || fail "no Vort$n.so beside the program"
    done
    for size in 16 32 48 64 128 256; do
        local icon="$root/share/icons/hicolor/${size}x${size}/apps/lorvanta.png"
        [ -f "$icon" ] || fail "no $size-pixel icon"
        [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] ||
            fail "the $size-pixel icon is $(identify -format '%wx%h' "$icon")"
    done
    [ -f "$root/share/man/man6/lorvanta.6.gz" ] || fail "no manual page"
    grep -q '^License: Expat' "$root/share/doc/lorvanta/copyright" || fail "the copyright file names no licence"
    grep -q '^ Permission is hereby granted' "$root/share/doc/lorvanta/copyright" || fail "the copyright file lacks the licence's text"
    grep -q '<project_license>MIT</project_license>' "$root/share/metainfo/$app_id.metainfo.xml" ||
        fail "the metainfo names no licence"
    zcat "$root/share/man/man6/lorvanta.6.gz" | grep -q '^\.SH EXIT STATUS' || fail "the manual page has no exit status"
    zcat "$root/share/man/man6/lorvanta.6.gz" | grep -qx "\.I $prefix/lib/lorvanta/" ||
        fail "the manual page does not name $prefix/lib/lorvanta/"
    desktop-file-validate "$root/share/applications/$app_id.desktop" || fail "desktop entry rejected"
    grep -qx 'Categories=Game;CardGame;' "$root/share/applications/$app_id.desktop" || fail "desktop entry categories"
    grep -qx 'StartupWMClass=lorvanta' "$root/share/applications/$app_id.desktop" || fail "desktop entry names no window class"
    appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml" || fail "metainfo rejected"
}

case "$mode" in
tree)
    build=${2:?} smoke=${3:?}
    prefix="$work/prefix"
    cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
    check_tree "$prefix" bin "$prefix"
    [ -f "$prefix/share/doc/lorvanta/LICENSE" ] || fail "no LICENSE beside the documentation"
    "$smoke" "$prefix/bin/lorvanta" 562 651 || fail "the installed program did not pass the smoke test"
    # The README's way back: the manifest's files, then the program's own two folders.
    xargs -d '\n' rm -f -- <"$build/install_manifest.txt"
    rmdir "$prefix/lib/lorvanta" "$prefix/share/doc/lorvanta" || fail "the install's own folders are not empty"
    left=$(find "$prefix" ! -type d)
    [ -z "$left" ] || fail "left after the uninstall: $left"
    ;;
package)
    deb=${2:?} smoke=${3:?}
    [ -f "$deb" ] || fail "no $deb"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "installed: Depends: $depends"
    # INSTALLED_TEXT_DEPENDS: those of the build's text engine (none for the glyph atlas).
    for lib in libsdl2 libc6 ${INSTALLED_TEXT_DEPENDS-libfreetype libfontconfig fonts-liberation2}; do
        grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib"
    done
    # The card libraries are private: no maintainer script runs ldconfig, or anything else.
    scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -Ev '^\./(control|md5sums)?$')
    [ -z "$scripts" ] || fail "the package has maintainer scripts or triggers: $scripts"
    if ! tags=$(lintian --pedantic -I -E --fail-on error,warning,info,pedantic,experimental "$deb" 2>&1); then
        fail "lintian: $(grep -v 'running with root privileges' <<<"$tags")"
    fi
    dpkg-deb -x "$deb" "$work/root"
    check_tree "$work/root/usr" games /usr
    [ ! -e "$work/root/usr/bin" ] || fail "the package has a usr/bin: $(ls "$work/root/usr/bin")"
    [ "$(readlink "$work/root/usr/share/doc/lorvanta/LICENSE")" = copyright ] || fail "no LICENSE leading to the copyright file"
    "$smoke" "$work/root/usr/games/lorvanta" 562 651 || fail "the unpacked program did not pass the smoke test"
    ;;
reproducible)
    one=${2:?} two=${3:?}
    ls -l "$one" "$two"
    if ! cmp "$one" "$two"; then
        dpkg-deb -R "$one" "$work/one"
        dpkg-deb -R "$two" "$work/two"
        diff -r "$work/one" "$work/two" >&2
        diff <(dpkg-deb -c "$one") <(dpkg-deb -c "$two") >&2
        fail "two builds of the package differ"
    fi
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "installed: $mode passed"
