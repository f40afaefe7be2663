#!/usr/bin/env bash
# pelmorix.scr /c, and with no argument (Explorer's Configure): a dialog titled Pelmorix that
# names the settings file it reads (beside the screensaver, or %APPDATA%\Pelmorix\pelmorix.cfg
# when that exists) and offers to open it in Notepad; No closes it with exit code 0, Yes opens the
# file in Notepad. With neither file it says so.
source "$(dirname "$0")/lib.bash"
win_init
install_program 20 60 20 100 10 18 6 5 1 1 100 2 0 100
beside=$(windows_path "$T_CFG")
user_file='C:\users\'"$(id -un)"'\AppData\Roaming\Pelmorix\pelmorix.cfg'

# dialog ARGS ANSWER: the dialog's text lines into T_TEXT, answered; the screensaver's end.
dialog() {
  local args=$1 answer=$2 out
  # shellcheck disable=SC2086
  start_windows pelmorix.scr $args
  out=$(helper dialog Pelmorix "$answer" | tr -d '\r') || fail "no dialog for '$args': $out"
  T_TEXT=$(sed -n 's/^text: //p' <<<"$out")
}
expect_text() {
  grep -qxF -- "$1" <<<"$T_TEXT" || fail "$2: the dialog does not say '$1': $T_TEXT"
}

for args in /c "" /c:65552; do
  dialog "$args" no
  expect_text "Pelmorix reads its settings from this file:" "'$args'"
  expect_text "$beside" "'$args'"
  expect_text "$user_file" "'$args'"
  wait_exit 20
  expect_quiet_exit "the dialog of '$args'"
done

# The user's own file is the one read, and named alone.
mkdir -p "$W_APPDATA/Pelmorix"
cp "$T_CFG" "$W_APPDATA/Pelmorix/"
dialog /c no
rm -rf "$W_APPDATA/Pelmorix"
expect_text "$user_file" "with the user's file"
grep -qF -- "$beside" <<<"$T_TEXT" && fail "with the user's file the dialog names the other: $T_TEXT"
wait_exit 20

# Yes: Notepad with the file.
dialog /c yes
out=$(helper close-window pelmorix.cfg 30 | tr -d '\r') || fail "Notepad did not open: $out"
wait_exit 20
expect_quiet_exit "the dialog, answered yes"

# Neither file.
rm "$T_CFG"
dialog /c ok
expect_text "but neither exists. Put the pelmorix.cfg that came with the screensaver in one of these places." "with no file"
wait_exit 20
