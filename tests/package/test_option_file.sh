#!/usr/bin/env bash
# The screensaver's option file for xscreensaver, as the build makes it: well-formed, named for
# the program, one control for each of the fourteen settings in groups, each over its setting's
# range with the shipped pelmorix.cfg's value as its default, a description that ends with the
# writer and the year; and what the settings dialog puts on
# the command line for a control at its low or its high end is an option the saver takes, which
# gives it that value (pelmorix-saver --settings).
#
# Usage: test_option_file.sh OPTION_FILE PELMORIX_SAVER PELMORIX_RECORD
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
xml=${1:?usage: $0 OPTION_FILE PELMORIX_SAVER PELMORIX_RECORD} saver=$2 record=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v xmllint >/dev/null || fail "xmllint is not installed"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ "$(basename "$xml")" = pelmorix-saver.xml ] || fail "the option file is named $(basename "$xml")"
xmllint --noout "$xml" || fail "$xml is not well-formed"
q() { xmllint --xpath "$1" "$xml"; }
[ "$(q 'string(/screensaver/@name)')" = pelmorix-saver ] || fail "<screensaver name> is not the program"
[ "$(q 'string(/screensaver/command/@arg)')" = --root ] || fail "no <command arg=\"--root\"/>"
[ "$(q 'count(//number)')" -eq 14 ] || fail "$(q 'count(//number)') controls, not 14"
[ "$(q 'count(/screensaver/hgroup/vgroup/number)')" -eq 14 ] ||
  fail "the controls are not in columns of an <hgroup>"
[ "$(q 'count(//number[@type="slider" and (not(@_low-label) or not(@_high-label))])')" -eq 0 ] ||
  fail "a slider without the words at its ends"
[ "$(q 'string(//file/@arg)')" = "--config %" ] || fail "no settings file field"
# The description ends as xscreensaver's own option files end theirs, here with LICENSE's holder.
written=$(sed -n 's/^Copyright (c) \([0-9]\{4\}\) \(.*\)$/Written by \2; \1./p' "$top/LICENSE")
last=$(q 'string(/screensaver/_description)' | sed '/^ *$/d' | tail -n 1)
[ -n "$written" ] && [ "$last" = "$written" ] ||
  fail "the description ends with '$last', not '$written'"

# The shipped file's values, as the programs read them, in the file's order.
"$record" --config "$top/pelmorix.cfg" --settings >"$work/shipped"
base=$work/base.cfg
printf '%s\r\n' 12 60 60 80 6 18 6 5 5 15 10 2 4 1 >"$base"
n=0
while read -r name value; do
  n=$((n + 1))
  [ "$n" -le 14 ] || break
  control="//number[@id=\"$name\"]"
  [ "$(q "count($control)")" -eq 1 ] || fail "no one control for $name"
  arg=$(q "string($control/@arg)") low=$(q "string($control/@low)") high=$(q "string($control/@high)")
  [ "$(q "string($control/@default)")" = "$value" ] ||
    fail "$name: default $(q "string($control/@default)"), the shipped file has $value"
  [ -n "$(q "string($control/@_label)")" ] || fail "$name has no label"
  for end in "$low" "$high"; do
    # The dialog puts the value in place of the first %.
    read -ra option <<<"${arg/\%/$end}"
    "$saver" --settings --config "$base" "${option[@]}" >"$work/out" 2>"$work/err" ||
      fail "$name: pelmorix-saver --settings ${option[*]}: $(cat "$work/err")"
    [ "$(sed -n "${n}p" "$work/out")" = "$name $end" ] ||
      fail "$name: '${option[*]}' gives '$(sed -n "${n}p" "$work/out")'"
  done
  # The range is the setting's own: beyond it the value is clamped back to the end.
  read -ra option <<<"${arg/\%/$((high + 1))}"
  [ "$("$saver" --settings --config "$base" "${option[@]}" | sed -n "${n}p")" = "$name $high" ] ||
    fail "$name: the control's high end $high is not the setting's"
  read -ra option <<<"${arg/\%/$((low - 1))}"
  [ "$("$saver" --settings --config "$base" "${option[@]}" | sed -n "${n}p")" = "$name $low" ] ||
    fail "$name: the control's low end $low is not the setting's"
done <"$work/shipped"
[ "$n" -gt 14 ] || fail "the recorder gave only $n settings"
echo "PASS: the option file"
