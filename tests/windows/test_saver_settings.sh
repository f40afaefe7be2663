#!/usr/bin/env bash
# pelmorix.scr /c (and /c:HWND, and no argument): the settings dialog. It shows the fourteen
# settings of the file the screensaver reads as trackbars over their ranges, labelled as the
# option file labels them, owned by the given window. Driven by keys as a user would: End on the
# first trackbar and Enter save the user's own file, %APPDATA%\Pelmorix\pelmorix.cfg, written as
# the shipped file is with that one value changed, which the screensaver then reads; Tab moves on
# and Home takes a trackbar to its lowest; Esc saves nothing; Alt+D sets the shipped values; a
# failure to save is told and keeps the dialog; Edit file saves and opens the file in Notepad.
source "$(dirname "$0")/lib.bash"
win_init
need_tools xdotool xwd "$T_CONVERT"
shipped=$W_BUILD/pelmorix.cfg
cp "$shipped" "$T_CFG"
user=$W_APPDATA/Pelmorix/pelmorix.cfg
user_windows='C:\users\'"$(id -un)"'\AppData\Roaming\Pelmorix\pelmorix.cfg'

# open_dialog ARGS...: starts the screensaver with ARGS and reads its dialog: T_TEXT its texts,
# T_TRACKBARS "MIN MAX POSITION" for each trackbar in the order of the controls' numbers (the
# file's), T_OWNER its owner; then gives it the focus.
open_dialog() {
  local out window
  start_windows pelmorix.scr "$@"
  out=$(helper dialog "Pelmorix Settings" none | tr -d '\r') || fail "no settings dialog for '$*': $out"
  T_TEXT=$(sed -n 's/^text: //p' <<<"$out")
  T_TRACKBARS=$(sed -n 's/^trackbar //p' <<<"$out" | sort -n | cut -d' ' -f2-)
  T_OWNER=$(sed -n 's/^owner //p' <<<"$out")
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Pelmorix Settings$' | head -n1) ||
    fail "no window of the dialog for '$*'"
  timeout 5 xdotool windowfocus --sync "$window" || fail "cannot give the dialog the focus"
}
expect_text() {
  grep -qxF -- "$1" <<<"$T_TEXT" || fail "$2: the dialog does not say '$1': $T_TEXT"
}
# The trackbars that a settings file gives: its values over the ranges its lines name.
trackbars_of() {
  tr -d '\r' <"$1" | sed -n 's/^\([0-9]*\) .*(\([0-9]*\)\.\.\([0-9]*\))$/\2 \3 \1/p'
}
# with_values FILE N=V...: FILE with the values of settings N changed, as the dialog writes it.
with_values() {
  local file=$1 change
  shift
  cp "$file" "$T_WORK/expected"
  for change in "$@"; do
    sed -i "${change%=*}s/^[0-9]*  /${change#*=}  /" "$T_WORK/expected"
  done
  echo "$T_WORK/expected"
}
expect_saved() {
  cmp -s "$user" "$1" || fail "$2: the saved file differs: $(diff <(tr -d '\r' <"$1") <(tr -d '\r' <"$user"))"
  [ "$(ls "$W_APPDATA/Pelmorix")" = pelmorix.cfg ] ||
    fail "$2: the folder holds more than the file: $(ls "$W_APPDATA/Pelmorix")"
}

# The dialog shows the file beside the screensaver: each setting over its range at its value,
# the chances labelled as the option file labels them, the help of the first.
open_dialog /c
[ "$T_TRACKBARS" = "$(trackbars_of "$shipped")" ] ||
  fail "the trackbars are: $T_TRACKBARS; the file gives: $(trackbars_of "$shipped")"
[ "$T_OWNER" = 0 ] || fail "/c: the dialog has an owner, $T_OWNER"
expect_text "The settings of $(windows_path "$T_CFG")." "from the file beside"
expect_text "OK saves them as your own, in $user_windows." "from the file beside"
for text in "Shells in the air:" "Chance of a dud:" "One in 100" "Always" "Never" "Flat out" \
  "shellCount (1..20): shells in the air at once."; do
  expect_text "$text" "the labels"
done
# End on the first trackbar, Enter: the user's file, folder and all, with that setting at 20.
send_keys End Return
wait_exit 20
expect_quiet_exit "End, Enter"
expect_saved "$(with_values "$shipped" 1=20)" "End, Enter"

# The screensaver reads it: with a malformed file beside it, the show runs full screen.
printf '%s\r\n' 1.5 >"$T_CFG"
xdotool mousemove 800 600
start_windows pelmorix.scr /s
find_window
lit=0
for attempt in 1 2 3 4 5 6; do
  sleep 0.5
  lit=$(lit_pixels "$(screenshot "saver-$attempt")")
  [ "$lit" -gt 500 ] && break
done
[ "$lit" -gt 500 ] || fail "the screensaver shows only $lit lit pixels from the saved settings"
send_keys x
wait_exit 20
expect_quiet_exit "the screensaver of the saved settings"

# Now it opens with them. A trackbar moved, then Esc: nothing saved.
cp "$user" "$T_WORK/saved"
open_dialog
expect_text "Your settings, from $user_windows." "from the user's file"
[ "$(head -n1 <<<"$T_TRACKBARS")" = "1 20 20" ] || fail "the first trackbar: $T_TRACKBARS"
send_keys Left Left Escape
wait_exit 20
expect_quiet_exit "Esc"
expect_saved "$T_WORK/saved" "Esc"

# Tab to the second trackbar (the chance of a launch), Home: its lowest, 1.
open_dialog /c
send_keys Tab Home Return
wait_exit 20
expect_saved "$(with_values "$T_WORK/saved" 11=1)" "Tab, Home, Enter"

# Owned by the window given; one that is gone is no owner.
helper host-window 30 >"$T_WORK/host" &
host_pid=$!
for _ in $(seq 100); do grep -q '^window ' "$T_WORK/host" && break; sleep 0.1; done
host=$(sed -n 's/^window \([0-9]*\).*/\1/p' "$T_WORK/host")
[ -n "$host" ] || fail "no host window"
open_dialog "/c:$host"
[ "$T_OWNER" = "$host" ] || fail "/c:$host: the dialog's owner is $T_OWNER"
# Defaults: the shipped settings, saved as the shipped file is.
send_keys alt+d Return
wait_exit 20
expect_saved "$shipped" "Defaults"
kill "$host_pid" 2>/dev/null || true
wait "$host_pid" 2>/dev/null || true
open_dialog /c:65552
[ "$T_OWNER" = 0 ] || fail "/c:65552: the dialog's owner is $T_OWNER"
send_keys Escape
wait_exit 20

# A file that cannot be saved (a folder in its place): told, and the dialog stays for Cancel.
rm "$user"
mkdir "$user"
open_dialog /c
send_keys Return
out=$(helper dialog Pelmorix ok | tr -d '\r') || fail "no message of the failed save: $out"
grep -q "^text: Your settings cannot be saved in $(sed 's/\\/\\\\/g' <<<"$user_windows"): " <<<"$out" ||
  fail "the failed save says: $out"
expect_running "after a failed save"
open_dialog_window=$(xdotool search --onlyvisible --name '^Pelmorix Settings$' | head -n1)
xdotool windowfocus --sync "$open_dialog_window"
send_keys Escape
wait_exit 20
expect_quiet_exit "Cancel after a failed save"
rmdir "$user"

# Edit file: saved, then opened in Notepad.
open_dialog /c
send_keys alt+e
out=$(helper close-window pelmorix.cfg 30 | tr -d '\r') || fail "Notepad did not open: $out"
wait_exit 20
expect_quiet_exit "Edit file"
expect_saved "$shipped" "Edit file"
