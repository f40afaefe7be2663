#!/usr/bin/env bash
# The zip to hand out, build-windows/pelmorix-VERSION-windows-x64.zip: under 1 MB, one folder of
# its name holding the three programs as built, pelmorix.cfg, README.txt, the licence
# (LICENSE.txt) and the notices of what the programs link (THIRD-PARTY-NOTICES.txt), whose every
# line ends in CR LF; unpacked anywhere, the show runs from it and reads the pelmorix.cfg beside it.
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
  "./$name/LICENSE.txt ./$name/README.txt ./$name/THIRD-PARTY-NOTICES.txt ./$name/pelmorix-record.exe ./$name/pelmorix.cfg ./$name/pelmorix.exe ./$name/pelmorix.scr " ] ||
  fail "the zip holds: $(unzip -l "$zip")"
for file in pelmorix.exe pelmorix.scr pelmorix-record.exe pelmorix.cfg; do
  cmp -s "$T_WORK/unzipped/$name/$file" "$W_BUILD/$file" || fail "the zip's $file is not the one built"
done
for text in README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  file=$T_WORK/unzipped/$name/$text
  [ "$(grep -c $'\r$' "$file")" -eq "$(wc -l <"$file")" ] && [ "$(tail -c2 "$file" | od -An -c | tr -d ' ')" = '\r\n' ] ||
    fail "$text has lines that do not end in CR LF"
done
readme=$T_WORK/unzipped/$name/README.txt
grep -q "right-click pelmorix.scr and choose Install" "$readme" || fail "README.txt says nothing of Install"
grep -q "^Copyright (c) 2026 The Pelmorix developers" "$T_WORK/unzipped/$name/LICENSE.txt" ||
  fail "LICENSE.txt is not Pelmorix's licence"
for program in pelmorix.exe pelmorix.scr pelmorix-record.exe; do
  for library in libstdc++.a libpthread.a crt2.o; do
    grep -q "^$program holds parts of .*$library" "$T_WORK/unzipped/$name/THIRD-PARTY-NOTICES.txt" ||
      fail "the notices do not say that $program holds parts of $library"
  done
done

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
