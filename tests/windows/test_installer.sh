#!/usr/bin/env bash
# The installer, build-windows/pelmorix-VERSION-setup.exe, in a fresh wine prefix of its own: /S
# puts the programs, pelmorix.cfg, the readme and the licences in Program Files\Pelmorix as built,
# pelmorix.scr in the system folder, the Start menu's entries for the show and for the
# screensaver's settings, and the Uninstall key, and leaves the current screensaver alone; the
# installed screensaver reads the installed pelmorix.cfg. The quiet uninstall of the key removes
# every one of them and, Pelmorix being the current screensaver, leaves none chosen; the user's
# own settings stay.
source "$(dirname "$0")/lib.bash"
win_init
version=$(sed -n 's/.*kVersion = "\(.*\)";/\1/p' "$W_BUILD/generated/base/version.h")
setup=$W_BUILD/pelmorix-$version-setup.exe
built=$W_BUILD/windows/zip/pelmorix-$version-windows-x64
[ -f "$setup" ] || fail "no $setup"

export WINEPREFIX=$T_WORK/prefix
wineserver=$(dirname "$WINE")/wineserver
stop_prefix() {
  local rc=$?
  "$wineserver" -k 2>/dev/null || true
  (exit "$rc")
  test_cleanup
}
trap stop_prefix EXIT
"$WINE" wineboot -i >"$T_WORK/wineboot.log" 2>&1 || fail "wineboot: $(cat "$T_WORK/wineboot.log")"

drive=$WINEPREFIX/drive_c
folder=$drive/Program\ Files/Pelmorix
scr=$drive/windows/system32/pelmorix.scr
start="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Pelmorix"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelmorix'
desktop='HKCU\Control Panel\Desktop'
# reg_value KEY NAME: the value's data, or nothing.
reg_value() {
  "$WINE" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

T_RC=0
timeout -k 5 60 "$WINE" "$setup" /S </dev/null >"$T_WORK/stdout" 2>"$T_WORK/stderr" || T_RC=$?
[ "$T_RC" -eq 0 ] || fail "setup /S: exit code $T_RC"
for file in pelmorix.exe pelmorix-record.exe pelmorix.cfg README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  cmp -s "$folder/$file" "$built/$file" || fail "Program Files\\Pelmorix\\$file is not the one built"
done
[ -f "$folder/uninstall.exe" ] || fail "no uninstaller"
cmp -s "$scr" "$built/pelmorix.scr" || fail "the system folder has not the pelmorix.scr built"
[ -f "$start/Pelmorix.lnk" ] && [ -f "$start/Pelmorix Screensaver Settings.lnk" ] ||
  fail "the Start menu's entries: $(ls "$start" 2>&1)"
strings -a "$start/Pelmorix.lnk" | grep -qx 'C:\\Program Files\\Pelmorix\\pelmorix.exe' ||
  fail "the show's entry does not start the show"
# The settings' entry: the system folder's screensaver, with /c (in UTF-16).
strings -a "$start/Pelmorix Screensaver Settings.lnk" | grep -qx 'C:\\windows\\system32\\pelmorix.scr' &&
  od -An -tx1 -v "$start/Pelmorix Screensaver Settings.lnk" | tr -d ' \n' | grep -q 2f006300 ||
  fail "the settings' entry does not start pelmorix.scr /c"

for value in "DisplayName=Pelmorix" "DisplayVersion=$version" "Publisher=The Pelmorix developers" \
  'DisplayIcon=C:\Program Files\Pelmorix\pelmorix.exe,0' \
  'InstallLocation=C:\Program Files\Pelmorix' \
  'QuietUninstallString="C:\Program Files\Pelmorix\uninstall.exe" /S'; do
  [ "$(reg_value "$key" "${value%%=*}")" = "${value#*=}" ] ||
    fail "the Uninstall key's ${value%%=*} is '$(reg_value "$key" "${value%%=*}")', not '${value#*=}'"
done
size=$(reg_value "$key" EstimatedSize)
[ $((size)) -gt 500 ] || fail "the Uninstall key's EstimatedSize is '$size' KB"
[ -z "$(reg_value "$desktop" SCRNSAVE.EXE)" ] || fail "setup /S chose the screensaver"

# The installed screensaver reads the installed settings: a malformed one is what it reports.
cp "$folder/pelmorix.cfg" "$T_WORK/installed.cfg"
printf '%s\r\n' 1.5 >"$folder/pelmorix.cfg"
T_RC=0
timeout -k 5 30 "$WINE" 'C:\windows\system32\pelmorix.scr' /s </dev/null >"$T_WORK/stdout" \
  2>"$T_WORK/stderr" || T_RC=$?
[ "$T_RC" -eq 106 ] || fail "the installed screensaver with a malformed installed pelmorix.cfg: exit code $T_RC"
cp "$T_WORK/installed.cfg" "$folder/pelmorix.cfg"

# Pelmorix the current screensaver, the user's own settings: the quiet uninstall as Apps runs it.
"$WINE" reg add "$desktop" /v SCRNSAVE.EXE /d 'C:\windows\system32\pelmorix.scr' /f >/dev/null 2>&1
mine=$drive/users/$(id -un)/AppData/Roaming/Pelmorix/pelmorix.cfg
mkdir -p "$(dirname "$mine")"
cp "$T_WORK/installed.cfg" "$mine"
quiet=$(reg_value "$key" QuietUninstallString)
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
timeout -k 5 60 "$WINE" "$uninstaller" /S </dev/null >/dev/null 2>&1 || fail "the quiet uninstall failed"
# The uninstaller runs on from a copy of itself, which it waits for no one to end.
for _ in $(seq 60); do
  [ -e "$folder" ] || [ -e "$scr" ] || [ -e "$start" ] || break
  sleep 0.5
done
for left in "$folder" "$scr" "$start"; do
  [ ! -e "$left" ] || fail "the uninstall left $left: $(ls -la "$left")"
done
"$WINE" reg query "$key" >/dev/null 2>&1 && fail "the uninstall left the Uninstall key"
[ -z "$(reg_value "$desktop" SCRNSAVE.EXE)" ] || fail "the uninstall left Pelmorix the current screensaver"
cmp -s "$mine" "$T_WORK/installed.cfg" || fail "the uninstall took the user's own settings"
