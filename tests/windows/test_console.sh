#!/usr/bin/env bash
# pelmorix.exe started from a console window (the helper's own console, no standard handles, as
# cmd starts a program of the window subsystem): it writes on that console. Ctrl+C in the console
# stops it with ^C and exit code 255; q in the window ends it with the banner on the console and
# exit code 0; a malformed pelmorix.cfg gives the run-time error report there and exit code 106.
source "$(dirname "$0")/lib.bash"
win_init

# console_run EVENT: the program started in the helper's console, EVENT after 4 s; T_RC and the
# console's text (its lines joined, as the console wraps them at its width) in T_CONSOLE.
console_run() {
  local out
  out=$(helper console "$(windows_path "$T_WORK/app/pelmorix.exe")" 4 "$1" | tr -d '\r') ||
    fail "the helper failed: $out"
  T_RC=$(sed -n 's/^exit //p' <<<"$out")
  T_CONSOLE=$(sed -n 's/^console: //p' <<<"$out" | tr -d '\n')
}

install_program 20 60 20 100 10 18 6 5 1 1 100 2 0 100
console_run ctrl-c
[ "$T_RC" = 255 ] || fail "Ctrl+C in the console: exit code $T_RC, expected 255"
[ "$T_CONSOLE" = "^C" ] || fail "Ctrl+C in the console: the console shows '$T_CONSOLE', not ^C"

console_run q
[ "$T_RC" = 0 ] || fail "q: exit code $T_RC, expected 0"
# Escape sequences aside (colours and clearing, which a console of Windows 10 shows as such).
banner=$(sed 's/\x1b\[[0-9;]*[A-Za-z]//g' <<<"$T_CONSOLE")
grep -q '^Pelmorix v1\.3 .*developers$' <<<"$banner" || fail "q: no banner on the console: '$T_CONSOLE'"

write_config 14 60 55 90 5 17 8 7.5 4 8 12 2 3 25
console_run none
[ "$T_RC" = 106 ] || fail "a malformed number: exit code $T_RC, expected 106"
grep -Eq '^Runtime error 106 at 0001:[0-9A-F]{4}\.$' <<<"$T_CONSOLE" ||
  fail "a malformed number: the console shows '$T_CONSOLE'"
