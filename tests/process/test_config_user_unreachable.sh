#!/usr/bin/env bash
# A user's own pelmorix.cfg that cannot be reached (a loop of symbolic links, a folder that cannot
# be searched) is reported by every program as a file that cannot be read: "Cannot read Config
# file.", why, exit code 1. Only a place where nothing is (no such file, a part of the path that is
# no directory, a link to nothing) passes on to the file beside the program, which here is
# malformed, so that reading it shows (exit code 106).
source "$(dirname "$0")/../lib.bash"
test_init "$@"
start_xvfb
cp "$T_RECORD" "$T_WORK/app/pelmorix-record"
cp "$T_SAVER" "$T_WORK/app/pelmorix-saver"
write_config 12 60 60 80 6 18 6 5 5 15 10 2 4 1.5
xdg=$T_WORK/xdg
user=$xdg/pelmorix/pelmorix.cfg

# Root is not held to the folders' modes: as root the programs run without the capabilities that
# pass over them.
held=()
[ "$(id -u)" -ne 0 ] || held=(setpriv --inh-caps=-all --bounding-set=-all --)

# run PROGRAM ARGS...: the program from $T_WORK/cwd with XDG_CONFIG_HOME=$xdg, to its end; exit
# code into T_RC, its lines into $T_WORK/stdout and stderr.
run() {
  T_RC=0
  (cd "$T_WORK/cwd" && exec env XDG_CONFIG_HOME="$xdg" timeout -k 5 20 "${held[@]}" \
    "../app/$1" "${@:2}") >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null || T_RC=$?
}

# expect PROGRAM CODE WHY WHAT: the end of each program; WHY is the reason given for the user's
# file (code 1), or empty when the file beside the program was read (106).
expect() {
  local program=$1 code=$2 why=$3 said
  local what="$program, $4"
  [ "$T_RC" -eq "$code" ] || fail "$what: exit code $T_RC, expected $code: $(cat "$T_WORK/stderr")"
  said=$(cat "$T_WORK/stdout" "$T_WORK/stderr")
  if [ "$code" -eq 1 ]; then
    [ "$said" = "Cannot read Config file."$'\n'"$program: cannot read $user: $why" ] ||
      fail "$what: said: $said"
  else
    grep -Eq '^Runtime error 106 at 0001:[0-9A-F]{4}\.$' <<<"$said" || fail "$what: said: $said"
  fi
}

for place in loop unsearchable missing not-a-directory dangling-link; do
  rm -rf "$xdg"
  mkdir -p "$xdg/pelmorix"
  why= code=106
  case $place in
    loop) ln -s pelmorix.cfg "$user" && code=1 why="Too many levels of symbolic links" ;;
    unsearchable)
      printf '%s\r\n' 3 40 50 60 7 12 5 9 30 40 50 9 8 70 >"$user"
      chmod 000 "$xdg/pelmorix"
      code=1 why="no permission to read it"
      ;;
    missing) ;;
    not-a-directory) rmdir "$xdg/pelmorix" && touch "$xdg/pelmorix" ;;
    dangling-link) ln -s nowhere.cfg "$user" ;;
  esac
  run pelmorix
  expect pelmorix "$code" "$why" "the user's file: $place"
  run pelmorix-record --settings
  expect pelmorix-record "$code" "$why" "the user's file: $place"
  run pelmorix-saver -root
  expect pelmorix-saver "$code" "$why" "the user's file: $place"
  chmod 755 "$xdg/pelmorix" 2>/dev/null || true
done
echo PASS
