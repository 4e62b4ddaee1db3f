#!/usr/bin/env bash
# packaging/windows/package.sh BUILD_DIR OUT_DIR: the zip of the program folder and the
# per-user installer, from the Windows build in BUILD_DIR, as OUT_DIR/lorvanta-VERSION-
# windows-x64.zip and ...-setup.exe. The same build gives the same bytes: every file has the
# date of the sources' last commit (SOURCE_DATE_EPOCH where set), the zip lists them in one
# order without extra attributes, and the program and libraries carry no time stamp.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
build=$(realpath "${1:?usage: package.sh BUILD_DIR OUT_DIR}")
out=$(realpath -m "${2:?usage: package.sh BUILD_DIR OUT_DIR}")
version=$(sed -n 's/^project(Lorvanta VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=lorvanta-$version-windows-x64
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 1767225600)}

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/Lorvanta
mkdir -p "$folder"
for file in lorvanta.exe Vort1.dll Vort2.dll Vort3.dll; do
    cp "$build/bin/$file" "$folder/"
done
# Without a time stamp, as linked: strip writes its own time unless told the epoch.
SOURCE_DATE_EPOCH=0 x86_64-w64-mingw32-strip "$folder"/*.exe "$folder"/*.dll
# Read-mes as Windows editors expect them: UTF-8 with a byte order mark, CR LF.
for text in LIESMICH.txt README.txt; do
    { printf '\xEF\xBB\xBF'; sed "s/@VERSION@/$version/; s/\$/\r/" "packaging/windows/$text"; } >"$folder/$text"
done
sed 's/$/\r/' LICENSE >"$folder/LICENSE.txt"
chmod 644 "$folder"/*
chmod 755 "$folder"
touch -d "@$epoch" "$folder" "$folder"/*

mkdir -p "$out"
rm -f "$out/$name.zip" "$out/$name-setup.exe"
(cd "$stage" && find Lorvanta | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$out/$name.zip")
makensis -V2 -DVERSION="$version" -DSTAGE="$folder" -DICON="$build/generated/resources/MAINICON.ico" \
    -DBITMAP="$build/generated/resources/installer.bmp" -DLICENSE="$folder/LICENSE.txt" \
    -DOUTFILE="$out/$name-setup.exe" packaging/windows/lorvanta.nsi
echo "$out/$name.zip"
echo "$out/$name-setup.exe"
