#!/usr/bin/env bash
# Where the show and the recorder look for pelmorix.cfg when none is given: the user's own
# $XDG_CONFIG_HOME/pelmorix/pelmorix.cfg when it exists (~/.config/pelmorix/pelmorix.cfg when
# XDG_CONFIG_HOME is not set, empty or relative), else the file beside the program; read by the
# same rules, with the same messages and exit codes, wherever it is.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
start_xvfb
home=$T_WORK/home
good=(3 40 50 60 7 12 5 9 30 40 50 9 8 70)

# in_env [VAR=VALUE ...] -- COMMAND...: COMMAND with HOME=$home and no XDG_CONFIG_HOME but the
# variables given.
in_env() {
  local vars=()
  while [ "$1" != -- ]; do vars+=("$1"); shift; done
  shift
  env -u XDG_CONFIG_HOME HOME="$home" "${vars[@]}" "$@"
}

# show [VAR=VALUE ...]: the show run to its end from $T_WORK/cwd, as run_program does, in_env.
show() {
  T_RC=0
  (cd "$T_WORK/cwd" && in_env "$@" -- timeout -k 5 20 ../app/pelmorix) >"$T_WORK/stdout" \
    2>"$T_WORK/stderr" </dev/null || T_RC=$?
}

# The user's file wins: a good one starts the show although the one beside it is malformed
# (the break ends it, exit 255), and a malformed one is reported although the one beside is good.
write_config 12 60 60 80 6 18 6 5 5 15 10 2 4 1.5
write_config_file "$home/.config/pelmorix/pelmorix.cfg" "${good[@]}"
(cd "$T_WORK/cwd" && exec env -u XDG_CONFIG_HOME HOME="$home" ../app/pelmorix) \
  >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null &
T_PID=$!
find_window
kill -INT "$T_PID"
wait_exit 10
expect_end 255 '\^C' "the user's good file before a malformed one beside the program"

write_config "${good[@]}"
write_config_file "$home/.config/pelmorix/pelmorix.cfg" 12 60 60 80 6 18 6 5 5 15 10 2 4 1.5
show
expect_end 106 'Runtime error 106 at 0001:[0-9A-F]{4}\.' "the user's malformed file"

# An absolute XDG_CONFIG_HOME names the place; what is there is read, or said why not.
mkdir -p "$T_WORK/xdg/pelmorix/pelmorix.cfg"
show XDG_CONFIG_HOME="$T_WORK/xdg"
expect_end 1 'Cannot read Config file\.' "a directory in the user's place"
[ "$(cat "$T_WORK/stderr")" = "pelmorix: cannot read $T_WORK/xdg/pelmorix/pelmorix.cfg: it is a directory, not a regular file" ] ||
  fail "a directory in the user's place: standard error: $(cat "$T_WORK/stderr")"

# A relative XDG_CONFIG_HOME and a HOME without the file: the file beside the program.
rm -rf "$home/.config" "$T_CFG"
write_config_file "$T_WORK/cwd/rel/pelmorix/pelmorix.cfg" "${good[@]}"
show XDG_CONFIG_HOME=rel
expect_end 1 'Cannot read Config file\.' "no user's file"
[ "$(cat "$T_WORK/stderr")" = "pelmorix: cannot read $T_CFG: there is no such file" ] ||
  fail "no user's file: standard error: $(cat "$T_WORK/stderr")"

# The recorder without --config reads what the show reads, so --settings shows what the show uses.
cp "$T_RECORD" "$T_WORK/app/pelmorix-record"
write_config 12 60 60 80 6 18 6 5 5 15 10 2 4 1
write_config_file "$home/.config/pelmorix/pelmorix.cfg" "${good[@]}"
in_env -- "$T_WORK/app/pelmorix-record" --settings >"$T_WORK/user" || fail "recorder: exit code $?"
in_env -- "$T_WORK/app/pelmorix-record" --settings --config "$home/.config/pelmorix/pelmorix.cfg" \
  >"$T_WORK/given" || fail "recorder --config: exit code $?"
cmp -s "$T_WORK/user" "$T_WORK/given" || fail "the recorder did not read the user's file"
in_env -- "$T_WORK/app/pelmorix-record" --settings --config "$T_CFG" >"$T_WORK/beside" ||
  fail "recorder --config beside: exit code $?"
! cmp -s "$T_WORK/user" "$T_WORK/beside" || fail "the two files give the same settings"
rm "$home/.config/pelmorix/pelmorix.cfg"
in_env -- "$T_WORK/app/pelmorix-record" --settings >"$T_WORK/user" || fail "recorder: exit code $?"
cmp -s "$T_WORK/user" "$T_WORK/beside" || fail "without a user's file the recorder did not read the one beside it"
echo PASS
