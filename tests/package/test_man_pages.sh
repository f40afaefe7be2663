#!/usr/bin/env bash
# The manual pages, the programs' manual, held to the programs themselves: every man/*.6 passes
# mandoc's lint and man's own warnings (as lintian runs them) without a word; each program's page
# documents, under OPTIONS, every option that the program's --help lists, and no option that it
# does not; and its EXIT STATUS lists every exit code that the program gives when it is run into
# each of its failures that need no display, and no code beyond those but the ones that need a
# display (named below, each with why).
#
# Usage: test_man_pages.sh PELMORIX PELMORIX_RECORD PELMORIX_SAVER
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
show=${1:?usage: $0 PELMORIX PELMORIX_RECORD PELMORIX_SAVER} record=${2:?} saver=${3:?}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in mandoc man col; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pages=("$top"/man/*.6)
[ -e "${pages[0]}" ] || fail "no manual pages in man/"
for page in "${pages[@]}"; do
  out=$(mandoc -Tlint -Wall "$page" 2>&1) || fail "mandoc: $out"
  [ -z "$out" ] || fail "mandoc: $out"
  out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
    fail "man -l $page: $out"
  [ -z "$out" ] || fail "man -l $page: $out"
done

# section PAGE NAME: the lines of a section of the rendered page.
section() {
  LC_ALL=C.UTF-8 MANWIDTH=100 man -E ascii --nh --nj -l "$top/man/$1.6" 2>/dev/null | col -bx |
    awk -v name="$2" '/^[A-Z]/ { on = ($0 == name); next } on'
}
# The options named in a text: words that start with one or two dashes, up to a '=' or a comma.
option_words() { { grep -oE '(^|[][ (,])--?[A-Za-z][A-Za-z-]*' || true; } | sed 's/^[][ (,]*//' | sort -u; }

# Options: those of --help (its usage line, and each line that starts with an option), against
# the terms of the page's OPTIONS section, and each in the section's text.
for program in "$show" "$record" "$saver"; do
  name=$(basename "$program")
  "$program" --help >"$work/help" 2>&1 </dev/null || fail "$name --help: exit code $?"
  { head -n1 "$work/help"; sed -n '/^ \{1,\}-/{s/^ *//; s/  .*//; p}' "$work/help"; } |
    option_words >"$work/listed"
  section "$name" OPTIONS >"$work/options"
  [ -s "$work/options" ] || fail "man/$name.6 has no OPTIONS"
  sed -n '/^ \{7\}-/{s/^ *//; s/  .*//; p}' "$work/options" | option_words >"$work/documented"
  # The page's own terms: each is an option of --help.
  extra=$(comm -13 "$work/listed" "$work/documented")
  [ -z "$extra" ] || fail "man/$name.6 documents options that $name --help does not list: $extra"
  # Every option of --help is in the section's text, as a term or in a list of them.
  while read -r option; do
    tr -s ' \n' ' ' <"$work/options" | grep -qE -- "(^|[ (,])$option([ ,.=)]|$)" ||
      fail "man/$name.6 does not document $option, which $name --help lists"
  done <"$work/listed"
done

# Exit codes: the program run into each failure that needs no display.
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER WAYLAND_SOCKET XDG_RUNTIME_DIR
printf '%s\r\n' 12 60 60 80 6 18 6 5 5 15 10 2 4 20 >"$work/good.cfg"
printf '%s\r\n' 12 6x0 >"$work/malformed.cfg"
# code PROGRAM ARGS...: the program's exit code on ARGS, with nothing on standard input.
code() {
  local rc=0
  "$@" >/dev/null 2>&1 </dev/null || rc=$?
  echo "$rc"
}
full() { "$@" >/dev/full; }
given() {
  case $1 in
    pelmorix)
      code "$show" --version
      code "$show"
      code full "$show" --version
      ;;
    pelmorix-record)
      code "$record" --version
      code "$record" --config "$work/none.cfg" --raw /dev/null
      code "$record" --bogus
      code "$record" --config "$work/good.cfg" --frames 2 --raw /dev/full
      code "$record" --config "$work/malformed.cfg" --settings
      ;;
    pelmorix-saver)
      code "$saver" --version
      code "$saver" --config "$work/none.cfg" --settings
      code "$saver" --bogus
      code "$saver" --config "$work/malformed.cfg" --settings
      ;;
  esac
}
# What only a display gives: the show's malformed file (it opens its window first) and break
# key; the screensaver's lost window and break key.
with_display() {
  case $1 in
    pelmorix) echo 106 255 ;;
    pelmorix-saver) echo 3 255 ;;
  esac
}
for name in pelmorix pelmorix-record pelmorix-saver; do
  given "$name" | sort -u >"$work/given"
  section "$name" "EXIT STATUS" | sed -n 's/^ \{7\}\([0-9][0-9]*\) .*/\1/p' | sort -u >"$work/listed"
  missing=$(comm -23 "$work/given" "$work/listed")
  [ -z "$missing" ] || fail "man/$name.6 does not list the exit codes $name gives: $missing"
  extra=$(comm -13 <({ cat "$work/given"; with_display "$name" | tr ' ' '\n'; } | sort -u) "$work/listed")
  [ -z "$extra" ] || fail "man/$name.6 lists exit codes that $name does not give: $extra"
done
echo "PASS: the manual pages"
