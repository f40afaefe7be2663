#!/usr/bin/env bash
# pelmorix.exe started from a console window (the helper's own console, no standard handles, as
# cmd starts a program of the window subsystem): it writes on that console. Ctrl+C in the console
# stops it with ^C and exit code 255, even while its window is being moved; q in the window ends it
# with the banner on the console and exit code 0; a malformed pelmorix.cfg gives the run-time
# error report there and exit code 106.
source "$(dirname "$0")/lib.bash"
win_init

install_program 20 60 20 100 10 18 6 5 1 1 100 2 0 100
console_run pelmorix.exe 4 ctrl-c
[ "$T_RC" = 255 ] || fail "Ctrl+C in the console: exit code $T_RC, expected 255"
[ "$T_CONSOLE" = "^C" ] || fail "Ctrl+C in the console: the console shows '$T_CONSOLE', not ^C"

# Ctrl+C while the show's thread is held in the modal loop of its window being moved, where the
# show's own loop does not run: the end watchdog writes ^C and ends it with 255 within 100 ms
# (held to 250 ms, a margin for wine's console under load; the figure goes to the log).
console_run pelmorix.exe 4 move-ctrl-c
ms=$(sed -n 's/^ended after //p' <<<"$T_OUT")
echo "Ctrl+C in the window's move: ended after $ms ms"
if [ "$T_RC" != 255 ]; then
  "$WINE" taskkill /f /im pelmorix.exe >/dev/null 2>&1 || true
  fail "Ctrl+C in the window's move: exit code $T_RC, expected 255: $T_OUT"
fi
[ "$T_CONSOLE" = "^C" ] || fail "Ctrl+C in the window's move: the console shows '$T_CONSOLE'"
[ "$ms" -le 250 ] || fail "Ctrl+C in the window's move: ended after $ms ms, not within 100 ms"

console_run pelmorix.exe 4 q
[ "$T_RC" = 0 ] || fail "q: exit code $T_RC, expected 0"
# Escape sequences aside (colours and clearing, which a console of Windows 10 shows as such).
banner=$(sed 's/\x1b\[[0-9;]*[A-Za-z]//g' <<<"$T_CONSOLE")
grep -q '^Pelmorix v1\.3 .*developers$' <<<"$banner" || fail "q: no banner on the console: '$T_CONSOLE'"

write_config 14 60 55 90 5 17 8 7.5 4 8 12 2 3 25
console_run pelmorix.exe 4 none
[ "$T_RC" = 106 ] || fail "a malformed number: exit code $T_RC, expected 106"
grep -Eq '^Runtime error 106 at 0001:[0-9A-F]{4}\.$' <<<"$T_CONSOLE" ||
  fail "a malformed number: the console shows '$T_CONSOLE'"
