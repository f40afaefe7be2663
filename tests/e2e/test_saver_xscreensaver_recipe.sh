#!/usr/bin/env bash
# The README's two recipes for ~/.xscreensaver, as a user runs them, with the real daemon: the
# first adds Pelmorix to the list of display programs, the second makes it the only screensaver
# (mode one, its entry selected). Then `xscreensaver-command -activate` runs pelmorix-saver, and
# every other setting and entry of the file is as it was. Three homes: without a
# ~/.xscreensaver; with one as the settings dialog writes it (this system's whole list, mode
# random); and with Pelmorix already in that list, after entries that are switched off, which
# count in the place that `selected:` names.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
need_tools xscreensaver xscreensaver-command
start_xvfb

add=$(readme_recipe "Adding it to xscreensaver.")
only=$(readme_recipe "Pelmorix as the only screensaver.")
[ -n "$add" ] && [ -n "$only" ] || fail "the README lacks a recipe for ~/.xscreensaver"

# The saver on the PATH, with a busy show beside it.
bin=$T_WORK/bin
mkdir "$bin"
cp "$T_SAVER" "$bin/pelmorix-saver"
cp "$T_WORK/busy.cfg" "$bin/pelmorix.cfg"
entry="  \"Pelmorix\"  $bin/pelmorix-saver --root  \\n\\"

# This system's list of display programs, as xscreensaver's defaults hold it and its settings
# dialog writes it: the programs: line and its continued lines.
defaults=/etc/X11/app-defaults/XScreenSaver
list=$(awk '/^\*programs:/ { inside = 1; sub(/^\*/, "") } inside { print } inside && !/\\$/ { exit }' "$defaults")
[ "$(grep -c '\\n\\$' <<<"$list")" -gt 10 ] || fail "no list of display programs in $defaults"
settings=$'# Written by xscreensaver-settings\n\ntimeout:\t0:30:00\nlock:\t\tFalse\nsplash:\t\tFalse\nfade:\t\tFalse\nunfade:\t\tFalse\nmode:\t\trandom\nselected:\t-1\n'

# What the recipes must not touch: the file without its mode, its selection, Pelmorix's entry and
# empty lines.
rest() { grep -v -e '^mode:' -e '^selected:' -e '"Pelmorix"' -e '^$' "$1" || true; }

# home: the home's ~/.xscreensaver before (none, the dialog's, or the dialog's with Pelmorix as
# the sixth entry); place: where `selected:` must point.
for home in none dialog listed; do
  rm -rf "$T_WORK/home"
  mkdir "$T_WORK/home"
  file=$T_WORK/home/.xscreensaver
  case $home in
    none) place=0 ;;
    dialog)
      printf '%s\n%s\n\n' "$settings" "$list" >"$file"
      place=0
      ;;
    listed)
      # After the programs: line, five entries (the first lines that end one), then Pelmorix.
      printf '%s\n%s\n\n' "$settings" "$list" |
        entry=$entry awk '{ print } /^programs:/ { inside = 1 }
          inside && /\\n\\$/ && ++entries == 5 { print ENVIRON["entry"] }' >"$file"
      place=5
      [ "$(awk '/^programs:/ { p = 1 } p && /^-/ { n++ } /"Pelmorix"/ { print n + 0; exit }' "$file")" -gt 0 ] ||
        fail "no entry that is switched off before Pelmorix's"
      ;;
  esac
  [ -e "$file" ] && cp "$file" "$T_WORK/before" || : >"$T_WORK/before"
  daemon_init "$T_WORK/home"
  for recipe in "$add" "$only"; do
    daemon_cmd PATH="$bin:$PATH" bash -c "$recipe" >"$T_WORK/recipe.out" 2>&1 ||
      fail "$home: the recipe failed: $(cat "$T_WORK/recipe.out")"
  done
  [ "$(grep -cxF "$entry" "$file")" -eq 1 ] || fail "$home: Pelmorix is not in the list once: $(cat "$file")"
  [ "$(grep -c '^mode:' "$file")" -eq 1 ] && grep -qx $'mode:\t\tone' "$file" ||
    fail "$home: the mode is not one: $(grep '^mode:' "$file")"
  [ "$(grep -c '^selected:' "$file")" -eq 1 ] && grep -qx $'selected:\t'"$place" "$file" ||
    fail "$home: selected is not $place: $(grep '^selected:' "$file")"
  [ "$home" = none ] || diff <(rest "$T_WORK/before") <(rest "$file") ||
    fail "$home: the recipes changed other settings"

  start_daemon_and_activate "$T_WORK/log-$home"
  [ "$(tr '\0' ' ' <"/proc/$SAVER_PID/cmdline")" = "$bin/pelmorix-saver --root " ] ||
    fail "$home: the daemon ran $(tr '\0' ' ' <"/proc/$SAVER_PID/cmdline")"
  stop_daemon
done
echo PASS
