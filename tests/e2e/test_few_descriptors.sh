#!/usr/bin/env bash
# With too few file descriptors free to reach the display (ulimit -n 4 or 5: the standard streams
# take three), the show and the saver (in its own window and in a given one) say so, and what the
# limit is, instead of telling the user to set DISPLAY; then the show's line for a screen that
# cannot be opened, exit code 1. The saver writes both on standard error, the reason first.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
install_program 20 60 20 100 10 18 6 5 1 1 100 2 0 100
start_xvfb -wr
make_window 800 600

vga="You must have a VGA to run this program"

# limited LIMIT COMMAND...: COMMAND (at most 20 s) with only the standard streams open and at
# most LIMIT descriptors; a descriptor that the test's runner passed on would take one.
limited() {
  local limit=$1 fd
  shift
  for fd in $(ls /proc/$BASHPID/fd); do
    [ "$fd" -gt 2 ] && eval "exec $fd>&-"
  done
  ulimit -n "$limit"
  exec timeout -k 5 20 "$@"
}
# Under the sanitizers (a sanitized build's tests set UBSAN_OPTIONS) only 5: their run-time checks
# memory through a pipe of its own, which takes two descriptors, and with one free it reports
# every check of a class's type as a fault.
limits=(4 5)
[ -n "${UBSAN_OPTIONS:-}" ] && limits=(5)
for limit in "${limits[@]}"; do
  why="too few file descriptors are free to reach the display: the program may have $limit files open at once (ulimit -n)"
  while read -r program args; do
    what="ulimit -n $limit, $program $args"
    T_RC=0
    if [ "$program" = pelmorix ]; then
      (cd "$T_WORK/cwd" && limited "$limit" ../app/pelmorix) \
        >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null || T_RC=$?
      expect_end 1 "$vga" "$what"
      [ "$(cat "$T_WORK/stderr")" = "pelmorix: $why" ] ||
        fail "$what: standard error: $(head -c 500 "$T_WORK/stderr")"
    else
      eval "set -- $args"
      (limited "$limit" "$T_SAVER" --config "$T_WORK/busy.cfg" "$@") \
        >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null || T_RC=$?
      [ "$T_RC" -eq 1 ] || fail "$what: exit code $T_RC, expected 1"
      [ "$(cat "$T_WORK/stderr")" = "pelmorix-saver: $why"$'\n'"$vga" ] ||
        fail "$what: standard error: $(head -c 500 "$T_WORK/stderr")"
      [ ! -s "$T_WORK/stdout" ] || fail "$what: standard output is not empty"
    fi
  done <<CASES
pelmorix
pelmorix-saver
pelmorix-saver -window-id $WINDOW_ID
CASES
done
echo PASS
