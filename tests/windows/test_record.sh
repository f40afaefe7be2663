#!/usr/bin/env bash
# pelmorix-record.exe: the shows of the golden frames, the shipped settings and the least ones give
# raw video and GIF byte for byte equal to the Linux recorder's, and the golden frames themselves
# (tests/cross/test_recordings.sh, for "windows"). File names in any language are written as
# named; two names of one file are refused.
source "$(dirname "$0")/lib.bash"
win_init
top=$(cd "$(dirname "$0")/../.." && pwd)
cp "$W_BUILD/pelmorix-record.exe" "$T_WORK/app/"

bash "$top/tests/cross/test_recordings.sh" "$W_LINUX/pelmorix-record" windows ||
  fail "the Windows recorder's recordings differ from the Linux recorder's"

# A GIF named in German and Japanese, in a folder named so: the Linux recorder's bytes.
crlf() { printf '%s\r\n' "$@"; }
crlf 10 40 30 50 5 20 4 6 1 100 30 0 2 0 >"$T_WORK/cwd/flashes.cfg"
folder="$T_WORK/cwd/Feuerwerk über 花火"
mkdir "$folder"
run_windows pelmorix-record.exe --config flashes.cfg --seed 4 --frames 60 \
  --gif "Feuerwerk über 花火/Funken ü 花火.gif"
[ "$T_RC" -eq 0 ] || fail "the recorder failed on a name in other scripts: $(cat "$T_WORK/stderr")"
"$W_LINUX/pelmorix-record" --config "$T_WORK/cwd/flashes.cfg" --seed 4 --frames 60 \
  --gif "$T_WORK/linux.gif"
cmp -s "$folder/Funken ü 花火.gif" "$T_WORK/linux.gif" ||
  fail "the GIF named in other scripts is not the Linux recorder's: $(ls "$folder")"

# One file by two names (the second with its folder's name in capitals, which is one folder on
# Windows): refused before anything is written, exit code 2.
run_windows pelmorix-record.exe --config flashes.cfg --seed 4 --frames 2 \
  --raw "Feuerwerk über 花火/same" --gif "FEUERWERK ÜBER 花火/same"
[ "$T_RC" -eq 2 ] && grep -q "are the same file" "$T_WORK/stderr" ||
  fail "one file by two names: exit code $T_RC, $(cat "$T_WORK/stderr")"
