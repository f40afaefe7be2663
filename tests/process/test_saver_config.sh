#!/usr/bin/env bash
# Where the saver finds its settings, and how it fails on them: --config FILE first, then
# $XDG_CONFIG_HOME/pelmorix/pelmorix.cfg (~/.config/... when XDG_CONFIG_HOME is unset or not
# absolute) when it exists, else pelmorix.cfg beside the program. A bad file gives the show's own
# message and exit code, on standard error. A window id that names no window, or an InputOnly
# window, which cannot be drawn in, is a failure to open the screen.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
cp "$T_SAVER" "$T_WORK/app/pelmorix-saver"
start_xvfb
home=$T_WORK/home
good=(20 60 20 100 10 18 6 5 1 1 100 2 0 100)

# saver [VAR=VALUE ...] -- ARGS: the saver from another directory with HOME=$home and no
# XDG_CONFIG_HOME unless given; a saver still running after 2 s is ended with SIGTERM, which gives
# exit code 0. Exit code into T_RC.
saver() {
  local vars=()
  while [ "$1" != -- ]; do vars+=("$1"); shift; done
  shift
  T_RC=0
  (cd "$T_WORK/cwd" && exec env -u XDG_CONFIG_HOME -u XSCREENSAVER_WINDOW HOME="$home" \
    "${vars[@]}" timeout --preserve-status -k 5 2 ../app/pelmorix-saver "$@") \
    >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null || T_RC=$?
  [ ! -s "$T_WORK/stdout" ] || fail "output on standard output: $(head -c 200 "$T_WORK/stdout")"
}

# expect_like_show WHAT: the saver's exit code and standard error are the show's exit code and
# standard output, then the show's notes on standard error under the saver's name, with the same
# pelmorix.cfg beside it.
expect_like_show() {
  local code=$T_RC
  cp "$T_WORK/stderr" "$T_WORK/saver_says"
  run_program
  [ "$code" -eq "$T_RC" ] || fail "$1: exit code $code, the show's is $T_RC"
  { cat "$T_WORK/stdout"; sed 's/^pelmorix: /pelmorix-saver: /' "$T_WORK/stderr"; } >"$T_WORK/show_says"
  cmp -s "$T_WORK/saver_says" "$T_WORK/show_says" ||
    fail "$1: the saver wrote '$(cat "$T_WORK/saver_says")', the show '$(cat "$T_WORK/show_says")'"
}

# The show's failures, beside the program: a malformed number, a missing file, a directory.
write_config 12 60 60 80 6 18 6 5 5 15 10 2 4 1.5
saver -- -root
expect_like_show "a malformed number"
rm -f "$T_CFG"
saver -- -root
expect_like_show "no file"
mkdir "$T_CFG"
saver -- -root
expect_like_show "a directory in the file's place"
rmdir "$T_CFG"

# Which file is read: a malformed one (106) shows that it was; a good one runs until SIGTERM (0).
malformed=(12 60 60 80 6 18 6 5 5 15 10 2 4 1.5)
write_config "${malformed[@]}"
write_saver_config "$home/.config/pelmorix/pelmorix.cfg" "${good[@]}"
saver -- -root
[ "$T_RC" -eq 0 ] || fail "~/.config/pelmorix/pelmorix.cfg was not read first: exit code $T_RC"
saver XDG_CONFIG_HOME=relative -- -root
[ "$T_RC" -eq 0 ] || fail "a relative XDG_CONFIG_HOME was not passed over: exit code $T_RC"
write_saver_config "$T_WORK/xdg/pelmorix/pelmorix.cfg" "${malformed[@]}"
saver XDG_CONFIG_HOME="$T_WORK/xdg" -- -root
[ "$T_RC" -eq 106 ] || fail "\$XDG_CONFIG_HOME/pelmorix/pelmorix.cfg was not read: exit code $T_RC"
write_saver_config "$T_WORK/given.cfg" "${good[@]}"
saver XDG_CONFIG_HOME="$T_WORK/xdg" -- --config "$T_WORK/given.cfg" -root
[ "$T_RC" -eq 0 ] || fail "--config FILE was not read first: exit code $T_RC"
saver -- --config="$T_WORK/missing.cfg" -root
[ "$T_RC" -eq 1 ] && [ "$(cat "$T_WORK/stderr")" = "Cannot read Config file."$'\n'"pelmorix-saver: cannot read $T_WORK/missing.cfg: there is no such file" ] ||
  fail "--config with a missing file: exit code $T_RC, '$(cat "$T_WORK/stderr")'"

# A window id that names no window: why, then the show's message for a screen it cannot open.
saver -- --config "$T_WORK/given.cfg" -window-id 0x7ffffff
[ "$T_RC" -eq 1 ] || fail "-window-id of no window: exit code $T_RC, expected 1"
grep -qx "pelmorix-saver: there is no window 0x7ffffff on the display '$DISPLAY'" \
  "$T_WORK/stderr" && grep -qx "You must have a VGA to run this program" "$T_WORK/stderr" ||
  fail "-window-id of no window: '$(cat "$T_WORK/stderr")'"
make_window 800 600 input-only
saver -- --config "$T_WORK/given.cfg" -window-id "$WINDOW_ID"
[ "$T_RC" -eq 1 ] || fail "-window-id of an InputOnly window: exit code $T_RC, expected 1"
[ "$(cat "$T_WORK/stderr")" = "pelmorix-saver: cannot draw into the window $WINDOW_ID: it is an InputOnly window"$'\n'"You must have a VGA to run this program" ] ||
  fail "-window-id of an InputOnly window: '$(cat "$T_WORK/stderr")'"
kill "$WINDOW_PID"
echo PASS
