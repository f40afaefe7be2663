#!/usr/bin/env bash
# The manual pages: every man/*.6 passes mandoc's lint and man's own warnings (as lintian runs
# them) without a word, and the pages say what the README says. The README is the source of the
# settings table, the keys, the messages and the intended oddities; each of those, as the README
# has it, must show in the rendered page.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
readme=$top/README.md

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in mandoc man col; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done

pages=("$top"/man/*.6)
[ -e "${pages[0]}" ] || fail "no manual pages in man/"
for page in "${pages[@]}"; do
  out=$(mandoc -Tlint -Wall "$page" 2>&1) || fail "mandoc: $out"
  [ -z "$out" ] || fail "mandoc: $out"
  out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
    fail "man -l $page: $out"
  [ -z "$out" ] || fail "man -l $page: $out"
done

# A page as plain text on one line, words one blank apart, nothing hyphenated.
rendered() {
  LC_ALL=C.UTF-8 MANWIDTH=200 man -E ascii --nh --nj -l "$top/man/$1" 2>/dev/null | col -bx |
    tr -s ' \t\n' ' '
}
# The rows of the first README table whose header line begins with $1, after the line that
# begins with $2 (the top of the README when not given).
table_rows() {
  awk -v head="$1" -v after="${2:-}" 'after == "" || index($0, after) == 1 { found = 1 }
    found && index($0, head) == 1 { on = 1; getline; next } on && !/^\|/ { exit } on' "$readme"
}
# The same, as cells without backticks.
readme_rows() { table_rows "$@" | tr -d '`'; }
expect_in() {
  local page=$1 text=$2 what=$3
  [[ " $(rendered "$page") " == *[\ \(]"$text"[[:space:][:punct:]]* ]] ||
    fail "$page lacks $what: '$text'"
}

settings=$(readme_rows '| # | Setting |')
[ "$(echo "$settings" | wc -l)" -eq 14 ] || fail "the README's settings table is not found"
while IFS='|' read -r _ n name range tunes _; do
  n=$(echo $n) name=$(echo $name) range=$(echo $range) tunes=$(echo $tunes)
  expect_in pelmorix.6 "$n $name $range $tunes" "a setting"
  expect_in pelmorix-record.6 "$n $name $range" "a setting"
  expect_in pelmorix-saver.6 "$n $name $range" "a setting"
done <<<"$settings"

while IFS='|' read -r _ key _; do
  expect_in pelmorix.6 "$(echo $key)" "a key"
done <<<"$(readme_rows '| Key |')"

# Messages: the backticked texts of the exit-code tables, and the codes.
check_messages() {
  local page=$1 head=$2 after=${3:-} rows
  rows=$(table_rows "$head" "$after")
  [ -n "$rows" ] || fail "the README's table '$head' is not found"
  while IFS='|' read -r _ code _ message _; do
    code=$(echo $code)
    [[ "$code" =~ ^[0-9]+$ ]] && expect_in "$page" "$code" "an exit code"
    while read -r text; do
      # A message the README only sketches ("Runtime error ...") is checked up to its dots.
      text=${text%...}
      [ -n "$text" ] && expect_in "$page" "$(echo $text)" "a message"
    done <<<"$(grep -o '`[^`]*`' <<<"$message" | tr -d '`')"
  done <<<"$rows"
}
check_messages pelmorix.6 '| Exit code | When |'
check_messages pelmorix-record.6 '| Code | When |' '## Recording the show'
check_messages pelmorix-saver.6 '| Code | When |' '## The screensaver'

# The intended oddities: the README's bold lead of each, without its full stop.
while read -r lead; do
  expect_in pelmorix.6 "$lead" "an intended oddity"
done <<<"$(sed -n '/^## Things that look like bugs/,/^## /s/^- \*\*\(.*\)\*\*.*/\1/p' "$readme" |
  sed 's/[.,]$//')"
echo "PASS: the manual pages"
