#!/usr/bin/env bash
# The Debian package, built from source and installed for real: its file list and conffiles, its
# metainfo for software centres (appstreamcli), its debug symbols, lintian, an install with
# apt-get, the package's own autopkgtest (the installed recorder's golden frames), the show
# started through /usr/games under a private X server and ended with q, the screensaver on the
# root window, a user's own ~/.config/pelmorix/pelmorix.cfg read before /etc by the show, the
# recorder and the screensaver, the README's recipes for ~/.xscreensaver with the daemon running
# its entry and the settings dialog finding the option file, the recorder finding /etc/pelmorix/pelmorix.cfg through its link, a local edit of the
# conffile that survives a reinstall, and a remove that leaves only the conffile until the purge.
#
# Needs root (it installs the package), and leaves the machine as it found it: the package is
# purged at the end, also when a check fails. Not a ctest test, so that the plain tests run
# without root; .ci/run runs it. Usage: tests/package/deb_install.sh [PACKAGE.deb]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/xvfb.bash"
source "$top/tests/appstream.bash"
source "$top/tests/readme.bash"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
note() { echo "-- $*"; }

[ "$(id -u)" -eq 0 ] || fail "run as root (sudo $0): the test installs the package"
if dpkg-query -W -f='${db:Status-Status}' pelmorix 2>/dev/null | grep -qv '^not-installed$'; then
  fail "pelmorix is already on this machine; purge it first (apt-get purge pelmorix)"
fi

work=$(mktemp -d)
packages_before=$(dpkg-query -W -f='${Package}\n' | sort)
# The xscreensaver daemon and settings dialog of the screensaver's check: the dialog (strace,
# which ignores SIGTERM, ends with it; the dialog ends its preview), then the daemon.
end_xscreensaver() {
  local traced
  if [ -n "${dialog:-}" ]; then
    traced=$(sed -n '1s/^\([0-9]*\) .*/\1/p' "$work/nobody/strace" 2>/dev/null || true)
    [ -n "$traced" ] && kill -TERM "$traced" 2>/dev/null
    wait "$dialog" 2>/dev/null || true
    dialog=
  fi
  if [ -n "${daemon:-}" ]; then
    kill -TERM "$daemon" 2>/dev/null || true
    wait "$daemon" 2>/dev/null || true
    daemon=
  fi
}
cleanup() {
  local rc=$?
  if [ -n "${show:-}" ] && kill -0 "$show" 2>/dev/null; then
    kill "$show" 2>/dev/null || true
    wait "$show" 2>/dev/null || true
  fi
  end_xscreensaver
  stop_private_xvfb
  if dpkg-query -W -f='${db:Status-Status}' pelmorix 2>/dev/null | grep -qv '^not-installed$'; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq pelmorix >/dev/null </dev/null || rc=1
  fi
  # Whatever the install pulled in goes too.
  local added
  added=$(comm -13 <(echo "$packages_before") <(dpkg-query -W -f='${Package}\n' | sort))
  if [ -n "$added" ]; then
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq $added >/dev/null </dev/null || rc=1
  fi
  rm -rf "$work"
  exit "$rc"
}
trap cleanup EXIT

apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@" </dev/null >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt-get $*"; }; }

# The version of the package: the Debian changelog's last entry.
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
deb=${1:-}
if [ -z "$deb" ]; then
  note "building the package"
  "$top/scripts/package.sh" >"$work/package.log" 2>&1 || {
    cat "$work/package.log" >&2
    fail "scripts/package.sh failed"
  }
  deb=$(echo "$top"/build-package/pelmorix_*.deb)
fi
[ -f "$deb" ] || fail "no package at $deb"
deb=$(realpath "$deb")  # apt-get takes a package file by a path with a slash in it
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "pelmorix_${version}_$arch.deb" ] ||
  fail "unexpected package name $(basename "$deb")"
# Beside it, as dpkg-buildpackage leaves them: the debug symbols and the .changes.
dbgsym=$(dirname "$deb")/pelmorix-dbgsym_${version}_$arch.deb
changes=$(dirname "$deb")/pelmorix_${version}_$arch.changes

note "file list"
# Every file and link of the package (directories follow from them), with the links' targets.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' |
  sort >"$work/files"
cat >"$work/expected" <<'EOF'
./etc/pelmorix/pelmorix.cfg
./usr/games/pelmorix -> ../lib/games/pelmorix/pelmorix
./usr/games/pelmorix-record -> ../lib/games/pelmorix/pelmorix-record
./usr/lib/games/pelmorix/pelmorix
./usr/lib/games/pelmorix/pelmorix-record
./usr/lib/games/pelmorix/pelmorix.cfg -> /etc/pelmorix/pelmorix.cfg
./usr/share/applications/pelmorix.desktop
./usr/share/doc/pelmorix/changelog.Debian.gz
./usr/share/doc/pelmorix/copyright
./usr/share/man/man6/pelmorix-record.6.gz
./usr/share/man/man6/pelmorix.6.gz
./usr/share/metainfo/pelmorix.metainfo.xml
EOF
for size in 16 22 24 32 48 64 128 256; do
  echo "./usr/share/icons/hicolor/${size}x$size/apps/pelmorix.png" >>"$work/expected"
done
# The screensaver, once it is part of the build, comes with its link, manual and entries.
if grep -q '^./usr/lib/games/pelmorix/pelmorix-saver$' "$work/files"; then
  cat >>"$work/expected" <<'EOF'
./usr/games/pelmorix-saver -> ../lib/games/pelmorix/pelmorix-saver
./usr/lib/games/pelmorix/pelmorix-saver
./usr/share/applications/screensavers/pelmorix-saver.desktop
./usr/share/man/man6/pelmorix-saver.6.gz
./usr/share/xscreensaver/config/pelmorix-saver.xml
EOF
fi
sort -o "$work/expected" "$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package's files differ from the expected list"
# Owned by root; programs 0755, every other file 0644.
dpkg-deb -c "$deb" | awk '$1 !~ /^[dl]/ && ($2 != "root/root" ||
  ($6 ~ /^\.\/usr\/lib\/games\// ? $1 != "-rwxr-xr-x" : $1 != "-rw-r--r--")) { bad = 1; print }
  END { exit bad }' || fail "files above have the wrong owner or mode"

note "control and conffiles"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version is not $version"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libsdl2-2.0-0; do
  [[ "$depends" == *"$lib "* ]] || fail "Depends lacks $lib: $depends"
done
# The recorder writes its GIF itself: no GIF library.
[[ "$depends" != *libgif* ]] || fail "Depends names a GIF library: $depends"
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles >"$work/conffiles"
[ "$(cat "$work/conffiles")" = /etc/pelmorix/pelmorix.cfg ] ||
  fail "conffiles: $(cat "$work/conffiles")"

note "the metainfo for software centres"
mkdir "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
out=$(validate_metainfo validate-tree "$work/unpacked") || fail "appstreamcli validate-tree: $out"

note "debug symbols"
# The programs are stripped by debhelper, which keeps their symbols in pelmorix-dbgsym, one file
# for each program's build ID.
[ -f "$dbgsym" ] || fail "no debug symbol package at $dbgsym"
dpkg-deb -c "$dbgsym" >"$work/dbgsym-files"
for program in "$work"/unpacked/usr/lib/games/pelmorix/*; do
  [ -L "$program" ] && continue
  file -b "$program" | grep -q ', stripped' || fail "$(basename "$program") is not stripped"
  id=$(readelf -n "$program" | sed -n 's/^ *Build ID: *//p')
  [ -n "$id" ] || fail "$(basename "$program") has no build ID"
  grep -q "/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug$" "$work/dbgsym-files" ||
    fail "pelmorix-dbgsym has no symbols for $(basename "$program") (build ID $id)"
done

note "lintian"
# On the .changes (both packages) when it is there. No error. The one warning left: the first
# changelog entry closes no bug, which only an upload to Debian's own archive (with its "intent to
# package" bug) would.
linted=$deb
[ -f "$changes" ] && linted=$changes
lintian --pedantic -I --tag-display-limit 0 "$linted" >"$work/lintian" 2>&1 || {
  cat "$work/lintian" >&2
  fail "lintian reports errors"
}
if grep -E '^[EW]: ' "$work/lintian" | grep -v ' initial-upload-closes-no-bugs '; then
  fail "lintian reports the warnings above"
fi

note "install"
apt_get install "$deb"
[ "$(dpkg-query -W -f='${db:Status-Status} ${Version}' pelmorix)" = "installed $version" ] ||
  fail "the package is not installed"
[ "$(readlink -f /usr/games/pelmorix)" = /usr/lib/games/pelmorix/pelmorix ] || fail "/usr/games link"
[ "$(readlink -f /usr/lib/games/pelmorix/pelmorix.cfg)" = /etc/pelmorix/pelmorix.cfg ] ||
  fail "the configuration link"
cmp -s /etc/pelmorix/pelmorix.cfg "$top/pelmorix.cfg" || fail "/etc/pelmorix/pelmorix.cfg"
[ "$(zcat /usr/share/doc/pelmorix/changelog.Debian.gz | sed -n 1p | cut -d' ' -f1-2)" = \
  "pelmorix ($version)" ] || fail "the changelog's last entry is not $version"
[ "$(man -w 6 pelmorix)" = /usr/share/man/man6/pelmorix.6.gz ] || fail "man -w pelmorix"
out=$(validate_metainfo validate /usr/share/metainfo/pelmorix.metainfo.xml) ||
  fail "the installed metainfo: $out"
MANPAGER=cat MANWIDTH=80 man 6 pelmorix-record 2>&1 | grep -q -- '--settings' ||
  fail "man pelmorix-record does not show the page"

note "the package's autopkgtest: the installed recorder draws the golden frames"
# The package is built with Debian's flags and stripped; the show must stay the same to the pixel.
# Every test of debian/tests/control, run as autopkgtest runs it: from the top of the source.
for t in $(sed -n 's/^Tests: *//p' "$top/debian/tests/control"); do
  (cd "$top" && "debian/tests/$t") >"$work/autopkgtest.log" 2>&1 ||
    { cat "$work/autopkgtest.log" >&2; fail "autopkgtest $t"; }
done

note "the show under Xvfb, ended with q"
command -v xdotool >/dev/null || fail "xdotool is not installed"
start_private_xvfb || fail "Xvfb did not start"
# A broken pelmorix.cfg in the current directory: the show must read the one beside itself.
mkdir "$work/cwd"
printf '1.5\r\n' >"$work/cwd/pelmorix.cfg"
(cd "$work/cwd" && exec timeout -k 5 30 /usr/games/pelmorix) >"$work/show.out" 2>"$work/show.err" &
show=$!
xdotool search --sync --onlyvisible --name '^Pelmorix$' windowfocus --sync >/dev/null ||
  fail "no window"
sleep 1
kill -0 "$show" 2>/dev/null || fail "the show ended by itself: $(cat "$work/show.out" "$work/show.err")"
xdotool key --delay 20 q
rc=0
wait "$show" || rc=$?
[ "$rc" -eq 0 ] || fail "the show ended with $rc: $(cat "$work/show.out" "$work/show.err")"
grep -q '^Pelmorix v1.3 ' "$work/show.out" || fail "no banner: $(cat "$work/show.out")"

if [ -e /usr/games/pelmorix-saver ]; then
  note "the screensaver on the root window, ended by SIGTERM"
  # No settings of its own in this home: it reads /etc/pelmorix/pelmorix.cfg beside its program.
  mkdir "$work/home"
  (cd "$work/cwd" && HOME=$work/home XDG_CONFIG_HOME=$work/home/.config \
    exec timeout -k 5 30 /usr/games/pelmorix-saver -root) >"$work/saver.out" 2>&1 &
  show=$!
  sleep 1.5
  kill -0 "$show" 2>/dev/null || fail "the saver ended by itself: $(cat "$work/saver.out")"
  # timeout passes the signal on to the saver.
  kill -TERM "$show"
  rc=0
  wait "$show" || rc=$?
  [ "$rc" -eq 0 ] || fail "the saver ended with $rc: $(cat "$work/saver.out")"
fi

note "a user's own pelmorix.cfg before /etc"
user=$work/user
mkdir -p "$user/.config/pelmorix"
printf '%s\r\n' 3 60 55 90 5 17 8 7 4 8 12 2 3 25 >"$user/.config/pelmorix/pelmorix.cfg"
as_user() { (cd "$work/cwd" && env -u XDG_CONFIG_HOME HOME="$user" "$@"); }
[ "$(as_user /usr/games/pelmorix-record --settings | sed -n 1p)" = "shellCount 3" ] ||
  fail "the recorder did not read the user's file first"
if [ -e /usr/games/pelmorix-saver ]; then
  [ "$(as_user /usr/games/pelmorix-saver --settings | sed -n 1p)" = "shellCount 3" ] ||
    fail "the saver did not read the user's file first"
fi
# The show: a malformed file of the user's is what it reports.
printf '%s\r\n' 3 6x0 >"$user/.config/pelmorix/pelmorix.cfg"
rc=0
as_user timeout -k 5 30 /usr/games/pelmorix >"$work/show.out" 2>&1 || rc=$?
[ "$rc" -eq 106 ] || fail "the show did not read the user's file first: $rc, $(cat "$work/show.out")"
rm -r "$user/.config"

if [ -e /usr/games/pelmorix-saver ]; then
  note "the README's recipe for ~/.xscreensaver, the daemon and the settings dialog"
  command -v xscreensaver-settings >/dev/null || fail "xscreensaver is not installed"
  # xscreensaver runs no display programs as root: the user nobody, in a home of its own.
  chmod 755 "$work"
  mkdir "$work/nobody"
  chown nobody "$work/nobody"
  as_nobody() { runuser -u nobody -- env HOME="$work/nobody" PATH=/usr/games:/usr/bin:/bin "$@"; }
  # Both recipes: Pelmorix added to the list, then made the only screensaver.
  for title in "Adding it to xscreensaver." "Pelmorix as the only screensaver."; do
    recipe=$(readme_recipe "$title")
    [ -n "$recipe" ] || fail "no recipe '$title' in the README"
    as_nobody bash -c "$recipe" >"$work/recipe.out" 2>&1 || fail "the recipe: $(cat "$work/recipe.out")"
  done
  grep -qxF '  "Pelmorix"  /usr/games/pelmorix-saver --root  \n\' "$work/nobody/.xscreensaver" ||
    fail "the recipe wrote: $(cat "$work/nobody/.xscreensaver")"
  printf '%s\n' 'lock: False' 'splash: False' 'fade: False' 'unfade: False' >>"$work/nobody/.xscreensaver"
  as_nobody DISPLAY="$DISPLAY" xscreensaver --no-splash --verbose --log "$work/nobody/log" \
    >/dev/null 2>&1 &
  daemon=$!
  for attempt in $(seq 150); do
    as_nobody DISPLAY="$DISPLAY" xscreensaver-command -version >/dev/null 2>&1 && break
    sleep 0.1
  done
  as_nobody DISPLAY="$DISPLAY" xscreensaver-command -activate >/dev/null 2>&1 ||
    fail "xscreensaver-command -activate failed"
  saver_pid=
  for attempt in $(seq 150); do
    saver_pid=$(sed -n 's/.*forked ".*pelmorix-saver.*" in pid \([0-9]*\).*/\1/p' "$work/nobody/log" |
      tail -n1)
    [ -n "$saver_pid" ] && break
    sleep 0.1
  done
  [ -n "$saver_pid" ] && [ "$(tr '\0' ' ' <"/proc/$saver_pid/cmdline")" = "/usr/games/pelmorix-saver --root " ] ||
    fail "the daemon did not run the recipe's entry: $(tail -n 5 "$work/nobody/log")"
  as_nobody DISPLAY="$DISPLAY" xscreensaver-command -deactivate >/dev/null 2>&1 || true
  # The dialog looks the option file up by the program's name; its preview runs the saver.
  as_nobody DISPLAY="$DISPLAY" strace -f -qq -s 256 -e trace=openat,execve -o "$work/nobody/strace" \
    xscreensaver-settings >/dev/null 2>&1 &
  dialog=$!
  for attempt in $(seq 150); do
    grep -q 'execve("/usr/games/pelmorix-saver", \["/usr/games/pelmorix-saver", "--root", "--window-id", ' \
      "$work/nobody/strace" 2>/dev/null && break
    sleep 0.1
  done
  grep -Eq 'openat\(AT_FDCWD, "/usr/share/xscreensaver/config/pelmorix-saver\.xml", O_RDONLY\) = [0-9]+$' \
    "$work/nobody/strace" || fail "the settings dialog did not open the option file"
  grep -q 'execve("/usr/games/pelmorix-saver", \["/usr/games/pelmorix-saver", "--root", "--window-id", ' \
    "$work/nobody/strace" || fail "the settings dialog did not start the preview"
  end_xscreensaver
fi

stop_private_xvfb

note "the recorder reads /etc/pelmorix/pelmorix.cfg"
settings() { as_user /usr/games/pelmorix-record --settings | sed -n 1p; }
[ "$(settings)" = "shellCount 14" ] || fail "pelmorix-record --settings: $(settings)"
# A local edit: one shell slot. The file keeps its CR LF lines.
sed -i '1s/^14 /1 /' /etc/pelmorix/pelmorix.cfg
[ "$(settings)" = "shellCount 1" ] || fail "after the edit: $(settings)"
cp /etc/pelmorix/pelmorix.cfg "$work/edited.cfg"

note "reinstall keeps the edit"
apt_get install --reinstall "$deb"
cmp -s /etc/pelmorix/pelmorix.cfg "$work/edited.cfg" || fail "the reinstall replaced the edit"
[ "$(settings)" = "shellCount 1" ] || fail "after the reinstall: $(settings)"

note "remove leaves only the conffile"
apt_get remove pelmorix
[ "$(dpkg-query -W -f='${db:Status-Status}' pelmorix)" = config-files ] || fail "status after remove"
while read -r path _; do
  path=${path#.}
  [ "$path" = /etc/pelmorix/pelmorix.cfg ] && continue
  [ ! -e "$path" ] && [ ! -L "$path" ] || fail "$path is left after remove"
done <"$work/files"
for dir in /usr/lib/games/pelmorix /usr/share/doc/pelmorix; do
  [ ! -e "$dir" ] || fail "$dir is left after remove"
done
cmp -s /etc/pelmorix/pelmorix.cfg "$work/edited.cfg" || fail "remove changed the conffile"

note "purge removes the rest"
apt_get purge pelmorix
[ ! -e /etc/pelmorix ] || fail "/etc/pelmorix is left after purge"
dpkg-query -W -f='${db:Status-Status}' pelmorix 2>/dev/null | grep -qv '^not-installed$' &&
  fail "the package is still known after purge"
echo "PASS: the Debian package"
