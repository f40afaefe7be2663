#!/usr/bin/env bash
# The zip to hand out, build-windows/pelmorix-VERSION-windows-x64.zip: under 1 MB, one folder of
# its name holding the three programs as built, pelmorix.cfg and README.txt, whose every line ends
# in CR LF; unpacked anywhere, the show runs from it and reads the pelmorix.cfg beside it.
source "$(dirname "$0")/lib.bash"
win_init
need_tools unzip xdotool
version=$(sed -n 's/.*kVersion = "\(.*\)";/\1/p' "$W_BUILD/generated/base/version.h")
name=pelmorix-$version-windows-x64
zip=$W_BUILD/$name.zip
[ -f "$zip" ] || fail "no $zip"
size=$(stat -c %s "$zip")
[ "$size" -lt 1000000 ] || fail "$zip is $size bytes, not under 1 MB"

unzip -q "$zip" -d "$T_WORK/unzipped"
[ "$(cd "$T_WORK/unzipped" && find . -type f | sort | tr '\n' ' ')" = \
  "./$name/README.txt ./$name/pelmorix-record.exe ./$name/pelmorix.cfg ./$name/pelmorix.exe ./$name/pelmorix.scr " ] ||
  fail "the zip holds: $(unzip -l "$zip")"
for file in pelmorix.exe pelmorix.scr pelmorix-record.exe pelmorix.cfg; do
  cmp -s "$T_WORK/unzipped/$name/$file" "$W_BUILD/$file" || fail "the zip's $file is not the one built"
done
readme=$T_WORK/unzipped/$name/README.txt
[ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l <"$readme")" ] && [ "$(tail -c2 "$readme" | od -An -c | tr -d ' ')" = '\r\n' ] ||
  fail "README.txt has lines that do not end in CR LF"
grep -q "right-click pelmorix.scr and choose Install" "$readme" || fail "README.txt says nothing of Install"

# Unpacked in a folder with a space in its name, the show runs with the settings beside it.
mv "$T_WORK/unzipped/$name" "$T_WORK/unzipped/Pel morix"
printf '%s\r\n' 3 20 100 25 1 2 1 2 100 1 1 2 0 0 >"$T_WORK/unzipped/Pel morix/pelmorix.cfg"
(cd "$T_WORK/cwd" && exec "$WINE" "../unzipped/Pel morix/pelmorix.exe") \
  >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null &
T_PID=$!
find_window
send_keys q
wait_exit 20
expect_banner_exit
