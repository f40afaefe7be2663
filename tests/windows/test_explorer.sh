#!/usr/bin/env bash
# The programs started as Explorer starts them, with no console and no standard handles: a
# start-up failure shows in a message box titled Pelmorix with the lines the console would have
# had, and the program ends with its code once it is closed; a show ended with q shows no box for
# its banner.
source "$(dirname "$0")/lib.bash"
win_init

# explorer_start PROGRAM SECONDS EVENT: starts PROGRAM from the helper with no console, and EVENT
# (none or q) after SECONDS; explorer_end: its exit code, once it has ended, into T_RC.
explorer_start() {
  helper explorer "$(windows_path "$T_WORK/app/$1")" "$2" "$3" >"$T_WORK/explorer" 2>&1 &
  W_EXPLORER=$!
}
explorer_end() {
  wait "$W_EXPLORER" || fail "the helper failed: $(cat "$T_WORK/explorer")"
  T_RC=$(tr -d '\r' <"$T_WORK/explorer" | sed -n 's/^exit //p')
}

# A malformed number: the run-time error report in a message box; exit code 106 once it is closed.
write_config 14 60 55 90 5 17 8 7.5 4 8 12 2 3 25
explorer_start pelmorix.exe 25 none
out=$(helper dialog Pelmorix ok | tr -d '\r') || fail "no message box for a malformed number: $out"
explorer_end
[ "$T_RC" = 106 ] || fail "a malformed number, from Explorer: exit code $T_RC"
grep -Eqx 'text: Runtime error 106 at 0001:[0-9A-F]{4}\.' <<<"$out" ||
  fail "the message box does not hold the report: $out"

# No pelmorix.cfg: the program's line and its line of help.
rm "$T_CFG"
explorer_start pelmorix.exe 25 none
out=$(helper dialog Pelmorix ok | tr -d '\r') || fail "no message box for a missing file: $out"
explorer_end
[ "$T_RC" = 1 ] || fail "no pelmorix.cfg, from Explorer: exit code $T_RC"
grep -qx 'text: Cannot read Config file.' <<<"$out" &&
  grep -qxF "text: pelmorix: cannot read $(windows_path "$T_CFG"): there is no such file" <<<"$out" ||
  fail "the message box does not say why: $out"

# q: no box for the banner, so the program ends at once.
install_program 3 20 100 25 1 2 1 2 100 1 1 2 0 0
explorer_start pelmorix.exe 4 q
explorer_end
[ "$T_RC" = 0 ] || fail "q, from Explorer: exit code $T_RC (a message box for the banner?)"
