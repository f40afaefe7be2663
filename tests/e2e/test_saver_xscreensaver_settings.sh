#!/usr/bin/env bash
# xscreensaver's settings dialog with Pelmorix installed as a user would: the plain install into
# ~/.local of a fresh home, the README's recipe for ~/.xscreensaver (in a home without one, then in
# one whose list the dialog wrote), and the option file where the dialog looks for it. Shows that
# the dialog finds pelmorix-saver.xml by the program's name, that its preview pane shows the show
# (pelmorix-saver --root --window-id ID, several of the screen's colours in that window), that a
# setting changed in its Settings window and saved reaches the saver as its option (the preview's
# command line, ~/.xscreensaver, then the daemon's own display program), and that the recipe adds
# Pelmorix to an existing list.
#
# The dialog reads the option files from /usr/share/xscreensaver/config only; a mount namespace
# puts a copy of that folder with the installed option file in its place, as `sudo cp` would, so
# the machine is left as it is. xscreensaver runs no display programs as root, so the daemon and
# the dialog run under a user id other than 0 inside a user namespace. strace of the dialog is
# the witness of what it opened and started.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
need_tools xscreensaver xscreensaver-settings xscreensaver-command strace unshare cmake xwininfo
unshare -r -m true 2>/dev/null || {
  echo "SKIP: this machine makes no user and mount namespaces (unshare -r -m)"
  exit 77
}
start_xvfb -wr
build=$(dirname "$T_SAVER")
home=$T_WORK/home
mkdir -p "$home"

# The plain install, as the README gives it, and the recipe from the README itself.
cmake --install "$build" --prefix "$home/.local" >"$T_WORK/install.log" 2>&1 ||
  fail "cmake --install: $(tail -n 5 "$T_WORK/install.log")"
installed=$home/.local/bin/pelmorix-saver
[ -f "$home/.local/share/xscreensaver/config/pelmorix-saver.xml" ] ||
  fail "the install put no share/xscreensaver/config/pelmorix-saver.xml"
recipe=$(readme_recipe "Adding it to xscreensaver.")
[ -n "$recipe" ] || fail "no recipe for ~/.xscreensaver in the README"
# run_recipe: the README's lines in the user's shell.
run_recipe() {
  HOME=$home PATH="$home/.local/bin:$PATH" bash -c "$recipe" >"$T_WORK/recipe.out" 2>&1 ||
    fail "the README's recipe failed: $(cat "$T_WORK/recipe.out")"
}
entry="\"Pelmorix\"  $installed --root  \\n\\"
run_recipe
grep -qxF "  $entry" "$home/.xscreensaver" || fail "the recipe wrote: $(cat "$home/.xscreensaver")"
# The test's own choices, as a user makes them in the dialog: Pelmorix, the first in the list.
printf '%s\n' 'mode: one' 'selected: 0' 'lock: False' 'splash: False' 'fade: False' \
  'unfade: False' >>"$home/.xscreensaver"

mkdir "$T_WORK/config"
# The system's option files, then the build's own over an installed package's copy of it.
cp /usr/share/xscreensaver/config/* "$T_WORK/config/"
cp -f "$home/.local/share/xscreensaver/config/pelmorix-saver.xml" "$T_WORK/config/"
chmod -R a+rX "$T_WORK"

# in_session COMMAND: COMMAND as the user of the session (a user id other than 0, in the mount
# namespace of the dialog's folder), in the background; its pid into SESSION_PID.
cat >"$T_WORK/session.sh" <<'SESSION'
mount --bind "$1" /usr/share/xscreensaver/config || exit 1
shift
exec unshare --user --map-user=1000 --map-group=1000 -- "$@"
SESSION
in_session() {
  HOME=$home PATH="$home/.local/bin:$PATH" unshare -r -m -- sh "$T_WORK/session.sh" \
    "$T_WORK/config" "$@" </dev/null &
  SESSION_PID=$!
}
daemon_cmd() {
  HOME=$home xscreensaver-command "$@" >/dev/null 2>&1
}

in_session xscreensaver --no-splash --verbose --log "$T_WORK/daemon.log" >"$T_WORK/daemon.out" 2>&1
daemon=$SESSION_PID
for attempt in $(seq 150); do
  daemon_cmd -version && break
  sleep 0.1
done
daemon_cmd -version || fail "the xscreensaver daemon did not start: $(tail -n 5 "$T_WORK/daemon.log")"
in_session strace -f -qq -s 512 -e trace=openat,execve -o "$T_WORK/strace" xscreensaver-settings \
  >"$T_WORK/stdout" 2>"$T_WORK/stderr"
T_PID=$SESSION_PID
# end_dialog: ends the dialog (strace, whose pid is T_PID, ends with it; it ignores SIGTERM
# itself), which ends its preview.
end_dialog() {
  local dialog attempt
  [ -n "$T_PID" ] || return 0
  dialog=$(sed -n '1s/^\([0-9]*\) .*/\1/p' "$T_WORK/strace" 2>/dev/null || true)
  [ -n "$dialog" ] && kill -TERM "$dialog" 2>/dev/null
  for attempt in $(seq 50); do
    kill -0 "$T_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$T_PID" 2>/dev/null || true
  wait "$T_PID" 2>/dev/null || true
  T_PID=
}
stop_session() {
  end_dialog
  daemon_cmd -exit || true
  kill -TERM "$daemon" 2>/dev/null || true
  wait "$daemon" 2>/dev/null || true
}
session_cleanup() {
  local rc=$?
  stop_session
  # test_cleanup exits with the status it is called with.
  if [ "$rc" -eq 0 ]; then test_cleanup; else (exit "$rc") || test_cleanup; fi
}
trap session_cleanup EXIT

# pelmorix_entry: Pelmorix's entry in the programs list of ~/.xscreensaver, its continued lines
# joined and its blanks made single.
pelmorix_entry() {
  sed -n '/^programs:/,/^[[:space:]]*$/p' "$home/.xscreensaver" | sed -e ':a' -e '/\\$/{N;s/\\\n//;ba}' |
    sed 's/^programs://; s/\\n/\n/g' | { grep '"Pelmorix"' || true; } | tr -s ' \t' ' ' | sed 's/^ //; s/ $//'
}

# preview_started N: waits until the dialog has started pelmorix-saver N times ('$': the last
# time it did so); that one's pid into PREVIEW_PID, its arguments into PREVIEW_ARGS, its window into PREVIEW_WINDOW.
preview_started() {
  local attempt line
  for attempt in $(seq 200); do
    line=$({ grep -E '^[0-9]+ +execve\("[^"]*/pelmorix-saver", .*\) = 0$' "$T_WORK/strace" 2>/dev/null ||
      true; } | sed -n "${1}p")
    [ -n "$line" ] && break
    sleep 0.1
  done
  [ -n "$line" ] || fail "the dialog did not start pelmorix-saver ($1): $(tail -c 400 "$T_WORK/stderr")"
  PREVIEW_PID=${line%% *}
  PREVIEW_ARGS=$(sed 's/^[^[]*\[\(.*\)\], 0x.*/\1/; s/", "/ /g; s/^"//; s/"$//' <<<"$line")
  PREVIEW_WINDOW=$(sed -n 's/.*--window-id \(0x[0-9A-Fa-f]*\).*/\1/p' <<<"$PREVIEW_ARGS")
  [ -n "$PREVIEW_WINDOW" ] || fail "the preview has no --window-id: $PREVIEW_ARGS"
}

# The option file, found by the program's name.
preview_started 1
grep -Eq 'openat\(AT_FDCWD, "/usr/share/xscreensaver/config/pelmorix-saver\.xml", O_RDONLY\) = [0-9]+$' \
  "$T_WORK/strace" || fail "the dialog did not open pelmorix-saver.xml"
[ "$PREVIEW_ARGS" = "$installed --root --window-id $PREVIEW_WINDOW" ] ||
  fail "the preview's command line: $PREVIEW_ARGS"

# preview_shows NAME: the preview window shows sparks in the screen's colours only.
preview_shows() {
  local attempt png
  for attempt in $(seq 20); do
    sleep 0.4
    kill -0 "$PREVIEW_PID" 2>/dev/null || fail "the preview ended: $(tail -c 400 "$T_WORK/stderr")"
    png=$(window_shot "$1-$attempt" "$PREVIEW_WINDOW")
    if [ "$(colours "$png" | wc -l)" -ge 4 ]; then
      expect_palette_only "$png"
      return 0
    fi
  done
  fail "no sparks in the preview window $PREVIEW_WINDOW"
}
preview_shows preview

# The Settings window (Alt+S in the dialog), moved onto the screen: there is no window manager.
main=$(xdotool search --onlyvisible --name '^XScreenSaver: Pelmorix Settings$' | head -n1)
[ -n "$main" ] || fail "no window of the dialog shows Pelmorix"
xdotool windowfocus --sync "$main" && xdotool key alt+s || fail "cannot reach the dialog's keys"
settings=
for attempt in $(seq 50); do
  settings=$({ xdotool search --onlyvisible --name '^XScreenSaver: Pelmorix Settings$' || true; } |
    { grep -vx "$main" || true; } | head -n1)
  [ -n "$settings" ] && break
  sleep 0.1
done
[ -n "$settings" ] || fail "the Settings window did not open"
xdotool windowmove --sync "$settings" 0 0
# Shells in the air, the first control, has the focus: one more than the shipped 14.
xdotool windowfocus --sync "$settings" && xdotool key Up || fail "cannot reach the Settings window"
preview_started 2
[ "$PREVIEW_ARGS" = "$installed --root --shell-count 15 --window-id $PREVIEW_WINDOW" ] ||
  fail "the preview after the change: $PREVIEW_ARGS"
# Save, at the bottom right of the Settings window.
eval "$(xdotool getwindowgeometry --shell "$settings")"
xdotool mousemove --window "$settings" $((WIDTH - 58)) $((HEIGHT - 20)) click 1
for attempt in $(seq 50); do
  [[ "$(pelmorix_entry)" == *--shell-count* ]] && break
  sleep 0.1
done
[ "$(pelmorix_entry)" = "\"Pelmorix\" $installed --root --shell-count 15" ] ||
  fail "the dialog saved: $(pelmorix_entry)"
# The Settings window, closed, uncovers the preview, which shows the changed show.
for attempt in $(seq 50); do
  xdotool search --onlyvisible --name '^XScreenSaver: Pelmorix Settings$' | grep -qx "$settings" ||
    break
  sleep 0.1
done
preview_started '$'
[[ "$PREVIEW_ARGS" == "$installed --root --shell-count 15 --window-id "* ]] ||
  fail "the preview after the save: $PREVIEW_ARGS"
preview_shows changed

# The daemon runs what the dialog saved.
end_dialog
# daemon_runs HOW WHAT: starts the daemon's display program (xscreensaver-command HOW); its
# command line must be WHAT.
daemon_runs() {
  local attempt pid= from
  from=$(wc -l <"$T_WORK/daemon.log")
  daemon_cmd $1 || fail "xscreensaver-command $1 failed"
  for attempt in $(seq 100); do
    pid=$(tail -n +$((from + 1)) "$T_WORK/daemon.log" |
      sed -n 's/.*forked ".*pelmorix-saver.*" in pid \([0-9]*\).*/\1/p' | tail -n1)
    [ -n "$pid" ] && [ -r "/proc/$pid/cmdline" ] && break
    sleep 0.1
  done
  [ -n "$pid" ] || fail "the daemon did not start pelmorix-saver: $(tail -n 5 "$T_WORK/daemon.log")"
  [ "$(tr '\0' ' ' <"/proc/$pid/cmdline")" = "$2 " ] ||
    fail "the daemon runs '$(tr '\0' ' ' <"/proc/$pid/cmdline")', expected '$2'"
  daemon_cmd -deactivate || true
}
daemon_runs -activate "$installed --root --shell-count 15"

# The recipe again, in the list the dialog wrote, Pelmorix taken out of it first.
awk '/"Pelmorix"/ { skip = 1 } !skip { print } skip && /\\n\\$/ { skip = 0 }' "$home/.xscreensaver" \
  >"$T_WORK/written"
cp "$T_WORK/written" "$home/.xscreensaver"
run_recipe
[ "$(grep -c '"Pelmorix"' "$home/.xscreensaver")" -eq 1 ] &&
  [ "$(grep -A1 '^programs:' "$home/.xscreensaver" | tail -n1)" = "  $entry" ] ||
  fail "the recipe in a list: $(grep -A2 '^programs:' "$home/.xscreensaver")"
[ "$(grep -vxF "  $entry" "$home/.xscreensaver")" = "$(cat "$T_WORK/written")" ] ||
  fail "the recipe changed more than its line"
sleep 1.5  # the daemon reads the changed file again
# Pelmorix is the first of the list now.
daemon_runs "-select 1" "$installed --root"
echo PASS
