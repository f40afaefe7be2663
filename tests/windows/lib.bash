# The shared helpers of the Windows tests (tests/windows/test_*.sh), on top of tests/lib.bash.
#
# tests/windows/run.sh runs them under wine on one private Xvfb and one fresh wine prefix, and
# exports what they need: DISPLAY, WINEPREFIX, WINE (the wine64 loader), W_BUILD (the Windows
# build, build-windows/), W_LINUX (a build of the Linux programs, to compare with). A test script
# sources this file and calls win_init. Everything it starts is stopped and removed on exit.

source "$(dirname "${BASH_SOURCE[0]}")/../lib.bash"

# win_init: the Windows programs copied into $T_WORK/app, pelmorix.cfg beside them ($T_CFG, none
# yet); they run from $T_WORK/cwd, which holds a malformed pelmorix.cfg: the file beside the
# program must be the one found. W_HELPER is the tests' Win32 helper (win_helper.cpp). T_RECORD is
# the Linux build's recorder, whose GIF gives lib.bash the screen's colours (palette.bash).
win_init() {
  [ -n "${WINEPREFIX:-}" ] && [ -n "${W_BUILD:-}" ] && [ -n "${W_LINUX:-}" ] ||
    fail "run me through tests/windows/run.sh"
  T_RECORD=$W_LINUX/pelmorix-record
  T_WORK=$(mktemp -d)
  trap test_cleanup EXIT
  mkdir "$T_WORK/app" "$T_WORK/cwd"
  cp "$W_BUILD/pelmorix.exe" "$W_BUILD/pelmorix.scr" "$T_WORK/app/"
  W_HELPER=$W_BUILD/win_helper.exe
  T_CFG=$T_WORK/app/pelmorix.cfg
  printf '%s\r\n' 1.5 >"$T_WORK/cwd/pelmorix.cfg"
  W_APPDATA=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming
}

# The Windows path of a file (Z: is the Unix root under wine).
windows_path() {
  local path
  path=$(realpath -m "$1")
  echo "Z:${path//\//\\}"
}

# start_windows PROGRAM [ARGS...]: starts $T_WORK/app/PROGRAM under wine in the background,
# T_PID; standard output and error into $T_WORK/stdout and stderr (files, not a console).
start_windows() {
  local program=$1
  shift
  (cd "$T_WORK/cwd" && exec "$WINE" "../app/$program" "$@") \
    >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null &
  T_PID=$!
}

# run_windows PROGRAM [ARGS...]: runs it to its end (at most 30 s); its exit code into T_RC.
run_windows() {
  local program=$1
  shift
  T_RC=0
  (cd "$T_WORK/cwd" && exec timeout -k 5 30 "$WINE" "../app/$program" "$@") \
    >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null || T_RC=$?
  [ "$T_RC" -ne 124 ] && [ "$T_RC" -ne 137 ] || fail "$program did not end within 30 s"
}

# helper ARGS...: the Win32 helper's output (at most 60 s).
helper() {
  (cd "$T_WORK/cwd" && timeout -k 5 60 "$WINE" "$W_HELPER" "$@") </dev/null
}

# console_run PROGRAM SECONDS EVENT [ARGS...]: $T_WORK/app/PROGRAM started in the helper's
# console, EVENT after SECONDS; T_RC and the console's text (its lines joined, as the console
# wraps them at its width) in T_CONSOLE, the helper's other lines in T_OUT. The helper's lines go
# to a file: a program that does not end would hold a pipe open.
console_run() {
  helper console "$(windows_path "$T_WORK/app/$1")" "${@:2}" >"$T_WORK/console" ||
    fail "the helper failed: $(cat "$T_WORK/console")"
  T_OUT=$(tr -d '\r' <"$T_WORK/console")
  T_RC=$(sed -n 's/^exit //p' <<<"$T_OUT")
  T_CONSOLE=$(sed -n 's/^console: //p' <<<"$T_OUT" | tr -d '\n')
}

# expect_quiet_exit WHAT: exit code 0 and nothing written, as the screensaver ends.
expect_quiet_exit() {
  [ "$T_RC" -eq 0 ] || fail "$1: exit code $T_RC, expected 0"
  [ ! -s "$T_WORK/stdout" ] && [ ! -s "$T_WORK/stderr" ] || fail "$1: the screensaver wrote"
}
