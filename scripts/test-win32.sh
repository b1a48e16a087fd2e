#!/usr/bin/env bash
# The Windows program's tests, run by scripts/test.sh after the host's: cross-builds the 64-bit
# .exe with warnings as errors, builds the 32-bit one (where the notification record's 88-byte
# first form is checked at compile time), checks that the .exe needs only system DLLs, and runs the
# code page tests and the smoke test under Wine. Screenshots: build/win64/wine-smoke/.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== Windows x64: cross build"
cmake --preset win64 -DBS_WERROR=ON >/dev/null
cmake --build build/win64
cmake --build build/win64 --target blink-sentinel-codec-test

echo "== Windows x86: cross build"
cmake --preset win32 -DBS_WERROR=ON >/dev/null
cmake --build build/win32

exe=build/win64/blink-sentinel.exe
echo "== $exe: $(stat -c %s "$exe") bytes; the DLLs it imports"
# Only DLLs every Windows has: the C and C++ run times are linked in.
system='^(kernel32|user32|gdi32|gdiplus|shell32|ole32|oleaut32|comctl32|comdlg32|advapi32|msvcrt|ucrtbase|api-ms-win-.*)\.dll$'
for binary in "$exe" build/win32/blink-sentinel.exe; do
    dlls=$(x86_64-w64-mingw32-objdump -p "$binary" | awk '/DLL Name:/ {print $3}')
    echo "$binary: $(echo "$dlls" | tr '\n' ' ')"
    for dll in $dlls; do
        if ! echo "$dll" | tr '[:upper:]' '[:lower:]' | grep -Eq "$system"; then
            echo "FAIL: $binary imports $dll, which is no system DLL" >&2
            exit 1
        fi
    done
done

echo "== the window, shell and drawing calls are the wide ones"
# An "A" call reads its text in the system's ANSI code page, which garbles code page 936 texts on
# every Windows whose code page is another: the program's own calls must all be "W" ones.
ansiCalls=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '
    /DLL Name:/ {dll = toupper($3)}
    /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ {
        if (dll ~ /^(USER32|GDI32|SHELL32|COMCTL32)\.DLL$/ && $3 ~ /[a-z0-9]A$/) print dll ": " $3
    }')
if [ -n "$ansiCalls" ]; then
    echo "FAIL: ANSI calls imported: $ansiCalls" >&2
    exit 1
fi

echo "== code page 936 conversions against Windows' own tables, under Wine"
prefix=build/win64/wine-codec
rm -rf "$prefix"
mkdir -p "$prefix"
(
    export WINEPREFIX="$PWD/$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    trap '/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true' EXIT
    timeout 300 /usr/lib/wine/wine64 build/win64/tests/wine/blink-sentinel-codec-test.exe
)

echo "== smoke test under Wine"
timeout --kill-after=20 480 tests/wine/smoke-test.sh "$exe" \
    build/win64/tests/wine/blink-sentinel-probe.exe build/win64/wine-smoke
