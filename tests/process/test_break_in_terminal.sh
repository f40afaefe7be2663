#!/usr/bin/env bash
# Ctrl-C typed in the terminal the show was started from: the terminal echoes "^C" itself, so the
# program adds only the line end and the user sees one ^C; exit code 255, no banner. With its
# standard output not a terminal the program writes "^C" and the line end itself (the e2e break
# test), and a terminal that does not echo control keys gets the whole line too.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
need_tools script
start_xvfb
install_program 1 20 100 25 1 2 1 2 100 1 1 2 0 0

# break_in_terminal STTY: the show in a new terminal set up by `stty STTY`, and Ctrl-C typed
# there once it is running; what the terminal showed into $T_WORK/stdout, the exit code into T_RC.
break_in_terminal() {
  T_RC=0
  { sleep 2; printf '\003'; sleep 2; } |
    (cd "$T_WORK/cwd" && exec timeout -k 5 20 script -qefc "stty $1; exec ../app/pelmorix" /dev/null) \
      >"$T_WORK/stdout" 2>"$T_WORK/stderr" || T_RC=$?
}

break_in_terminal "echo echoctl"
[ "$T_RC" -eq 255 ] || fail "echoing terminal: exit code $T_RC, expected 255"
[ "$(od -An -c "$T_WORK/stdout" | tr -s ' \n' ' ')" = " ^ C \r \n " ] ||
  fail "echoing terminal: expected one ^C, got: $(od -An -c "$T_WORK/stdout")"

# Such a terminal echoes the control character itself, which shows as nothing.
break_in_terminal "echo -echoctl"
[ "$T_RC" -eq 255 ] || fail "terminal without echoctl: exit code $T_RC, expected 255"
[ "$(od -An -c "$T_WORK/stdout" | tr -s ' \n' ' ')" = " 003 ^ C \r \n " ] ||
  fail "terminal without echoctl: expected one ^C, got: $(od -An -c "$T_WORK/stdout")"
echo "PASS"
