#!/usr/bin/env bash
# only-system-dlls.sh OBJDUMP FILE...: fails unless every DLL that the files import ships
# with Windows itself (the program's folder must run on a machine with nothing installed),
# and unless they import none of the calls that are looked up at run time, with an older call
# as the fallback (newer than Windows Vista, which the manifest promises, or newer than XP).
set -euo pipefail
objdump=$1
shift
# Windows' own libraries that the program, its card libraries and its runtime may use.
system_dlls=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll "
system_dlls+="oleaut32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll winmm.dll ws2_32.dll "
looked_up=" SetThreadErrorMode SHGetKnownFolderPath SetDefaultDllDirectories AddDllDirectory "
looked_up+="GetDpiForMonitor SetProcessDpiAwareness GetDpiForWindow "
status=0
for file in "$@"; do
    imports=$("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
    if [ -z "$imports" ]; then
        echo "$file: no import table read" >&2
        status=1
    fi
    for dll in $imports; do
        case "$system_dlls" in
        *" $dll "*) ;;
        *) echo "$file imports $dll, which Windows does not ship" >&2; status=1 ;;
        esac
    done
    for call in $("$objdump" -p "$file" | awk '/^\t[0-9a-f]+\t/ {print $3}'); do
        case "$looked_up" in
        *" $call "*) echo "$file imports $call, which is looked up at run time" >&2; status=1 ;;
        esac
    done
done
exit $status
