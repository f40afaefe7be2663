#!/usr/bin/env bash
# pelmorix.exe reads pelmorix.cfg beside itself by the Linux show's rules: for a malformed number,
# a missing file, a directory of that name and a folder named in other scripts it ends with the
# Linux program's lines on standard output and its exit code, and the same line of help on
# standard error (but for the path); a file of bare line feeds gives the same warning and the
# show goes on. No Unix variable of the environment (XDG_CONFIG_HOME, HOME) changes which file the
# show and the recorder read.
source "$(dirname "$0")/lib.bash"
win_init
mkdir "$T_WORK/linux" "$T_WORK/home"
cp "$W_LINUX/pelmorix" "$T_WORK/linux/"

# compare WHAT DIR: pelmorix.exe in DIR (with DIR/pelmorix.cfg as it is) and the Linux show beside
# the same file end alike.
compare() {
  local what=$1 dir=$2 code wout werr lout lerr
  cp "$T_WORK/app/pelmorix.exe" "$dir/" 2>/dev/null || true
  code=0
  (cd "$T_WORK/cwd" && exec timeout -k 5 30 "$WINE" "$dir/pelmorix.exe") \
    >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null || code=$?
  wout=$(od -An -c "$T_WORK/stdout")
  werr=$(sed "s|$(windows_path "$dir/pelmorix.cfg" | sed 's/\\/\\\\/g')|PATH|" "$T_WORK/stderr")
  rm -rf "$T_WORK/linux/pelmorix.cfg"
  cp -r "$dir/pelmorix.cfg" "$T_WORK/linux/" 2>/dev/null || true
  local lcode=0
  (cd "$T_WORK/cwd" && HOME=$T_WORK/home XDG_CONFIG_HOME= exec timeout -k 5 30 ../linux/pelmorix) \
    >"$T_WORK/linux.out" 2>"$T_WORK/linux.err" </dev/null || lcode=$?
  lout=$(od -An -c "$T_WORK/linux.out")
  lerr=$(sed "s|$T_WORK/linux/pelmorix.cfg|PATH|" "$T_WORK/linux.err")
  [ "$code" -eq "$lcode" ] || fail "$what: exit code $code, the Linux show's $lcode"
  [ "$wout" = "$lout" ] || fail "$what: standard output $wout; the Linux show's: $lout"
  [ "$werr" = "$lerr" ] || fail "$what: standard error '$werr'; the Linux show's: '$lerr'"
  [ "$code" -ne 0 ] || fail "$what: the show started"
}

write_config 14 60 55 90 5 17 8 7.5 4 8 12 2 3 25
compare "a malformed number" "$T_WORK/app"
write_config 14 60 55 90 5 17 8 7 4 8 '$1G' 2 3 25
compare "a malformed hexadecimal number" "$T_WORK/app"
rm -f "$T_CFG"
compare "no pelmorix.cfg" "$T_WORK/app"
mkdir "$T_CFG"
compare "a directory named pelmorix.cfg" "$T_WORK/app"
rmdir "$T_CFG"

# The program's folder named in German and Japanese: the file beside it is found all the same.
folder="$T_WORK/Feuerwerk über 花火"
mkdir "$folder"
printf '%s\r\n' 14 60 55 90 5 17 8 7 4 8 12 2 3 25x >"$folder/pelmorix.cfg"
compare "a folder named in other scripts" "$folder"
grep -q '^Runtime error 106 at 0001:' "$T_WORK/stdout" ||
  fail "a folder named in other scripts: not its pelmorix.cfg read: $(cat "$T_WORK/stdout")"

# Bare line feeds: the show starts with the first number and warns; q ends it.
printf '%s\n' 3 20 100 25 1 2 1 2 100 1 1 2 0 0 >"$T_CFG"
start_windows pelmorix.exe
find_window
send_keys q
wait_exit 20
expect_banner_exit
grep -q "^pelmorix: warning: $(windows_path "$T_CFG" | sed 's/\\/\\\\/g'): its lines end in a line feed alone" \
  "$T_WORK/stderr" || fail "no warning of the bare line feeds: $(cat "$T_WORK/stderr")"

# No Unix variable places a Windows program's file, though wine hands the environment down: with
# XDG_CONFIG_HOME and HOME naming folders that hold a good pelmorix/pelmorix.cfg (as the Linux
# programs would read it), the show and the recorder read the one beside them.
mkdir -p "$T_WORK/xdg/pelmorix" "$T_WORK/home/.config/pelmorix"
for user in "$T_WORK/xdg/pelmorix/pelmorix.cfg" "$T_WORK/home/.config/pelmorix/pelmorix.cfg"; do
  printf '%s\r\n' 3 20 100 25 1 2 1 2 100 1 1 2 0 0 >"$user"
done
cp "$W_BUILD/pelmorix-record.exe" "$T_WORK/app/"
# run_with VARIABLE=VALUE PROGRAM [ARGS...]: run_windows with the variable set.
run_with() {
  local variable=$1
  shift
  T_RC=0
  (cd "$T_WORK/cwd" && export "$variable" && exec timeout -k 5 30 "$WINE" "../app/$1" "${@:2}") \
    >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null || T_RC=$?
}
for variable in "XDG_CONFIG_HOME=$T_WORK/xdg" "HOME=$T_WORK/home"; do
  write_config 14 60 55 90 5 17 8 7.5 4 8 12 2 3 25
  run_with "$variable" pelmorix.exe
  [ "$T_RC" -eq 106 ] || fail "$variable: the show did not read the file beside it: exit code $T_RC"
  write_config 14 60 55 90 5 17 8 7 4 8 12 2 3 25
  run_with "$variable" pelmorix-record.exe --settings
  [ "$T_RC" -eq 0 ] && [ "$(head -n1 "$T_WORK/stdout" | tr -d '\r')" = "shellCount 14" ] ||
    fail "$variable: the recorder did not read the file beside it: $(head -n1 "$T_WORK/stdout")"
done
