#!/usr/bin/env bash
# The Windows programs' third-party notices come from their links (windows/notices.cmake): from a
# linker's map, each archive that a member was taken from and each object file loaded, outside the
# build tree, gets the notice that windows/notices/libraries.txt names, said per program, in CR LF
# lines; an archive only looked into brings nothing; a library without a notice stops the build,
# named with its program.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

gcc=/usr/lib/gcc/x86_64-w64-mingw32/12-posix
lib=$gcc/../../../../x86_64-w64-mingw32/lib
mkdir "$work/maps" "$work/build"
# map NAME [EXTRA MEMBER LINE]: a map of the program NAME in the linker's form.
map() {
  cat >"$work/maps/$1.map" <<MAP
Archive member included to satisfy reference by file (symbol)

../libpelmorix_core.a(frame.cpp.obj)
                              CMakeFiles/show.dir/objects.a(main.cpp.obj) (app::RunProgram())
$work/build/libown.a(own.o)   (own)
$gcc/libstdc++.a(string-inst.o)
                              ../libpelmorix_core.a(frame.cpp.obj) (std::string)
$lib/libkernel32.a(dkhs00123.o)
                              $gcc/libstdc++.a(string-inst.o) (GetLastError)
${2:-}
Discarded input sections

 .text          0x0000000000000000        0x0 $lib/crt2.o

Memory Configuration

Linker script and memory map

LOAD $lib/crt2.o
LOAD $gcc/crtbegin.o
LOAD CMakeFiles/show.dir/objects.a
LOAD $lib/libpthread.a
LOAD dll stuff
MAP
}
notices() {
  cmake -DMAP_DIR="$work/maps" -DTABLE="$top/windows/notices/libraries.txt" \
    -DNOTICES="$top/windows/notices" -DBUILD_DIR="$work/build" -DOUTPUT="$work/NOTICES.txt" \
    -P "$top/windows/notices.cmake" >"$work/log" 2>&1
}

map show.exe
map show.scr "$lib/libuser32.a(dmhs00456.o)"
notices || fail "the notices of known libraries: $(cat "$work/log")"
out=$(tr -d '\r' <"$work/NOTICES.txt")
for line in "show.exe holds parts of crtbegin.o, libstdc++.a" \
  "show.scr holds parts of crtbegin.o, libstdc++.a" \
  "show.exe holds parts of crt2.o, libkernel32.a" \
  "show.scr holds parts of crt2.o, libkernel32.a, libuser32.a" \
  "The GCC run-time libraries" "GCC RUNTIME LIBRARY EXCEPTION" "The mingw-w64 runtime"; do
  grep -qxF "$line" <<<"$out" || fail "the notices do not say '$line'"
done
# libpthread.a was only looked into; the build's own libraries are no one else's.
! grep -q "winpthreads\|libpthread\|libown\|pelmorix_core" <<<"$out" || fail "notices of what was not brought"
[ "$(grep -c $'\r$' "$work/NOTICES.txt")" -eq "$(wc -l <"$work/NOTICES.txt")" ] ||
  fail "lines of the notices that do not end in CR LF"

# A library of no notice: the build stops and names it.
map show.exe "/opt/vendor/lib/libsecret.a(secret.o)"
! notices || fail "a library without a notice passed"
grep -qF "/opt/vendor/lib/libsecret.a (in show.exe)" "$work/log" ||
  fail "the failure does not name the library: $(cat "$work/log")"
echo "PASS: the notices follow the links"
