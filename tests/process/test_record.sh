#!/usr/bin/env bash
# pelmorix-record as a process: the configuration beside it, outputs that fail
# (a full device, a closed pipe) and the same recording from the same seed.
# $1 is the show's binary, $2 the recorder's.
set -uo pipefail
record=${2:?usage: $0 PELMORIX PELMORIX_RECORD}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
usage='usage: pelmorix-record [--config FILE] [--seed N] [--frames N] [--raw FILE] [--gif FILE] [--png FILE] [--settings] [--help] [--version]'

printf '%s\r\n' 20 100 30 100 20 30 10 10 20 20 100 0 5 50 >"$tmp/busy.cfg"

# The configuration beside the program file, wherever it lies.
mkdir "$tmp/bin"
cp "$record" "$tmp/bin/"
printf '%s\r\n' 3 40 50 60 7 12 5 9 30 40 50 9 8 70 >"$tmp/bin/pelmorix.cfg"
"$tmp/bin/pelmorix-record" --settings >"$tmp/out" 2>"$tmp/err" || fail "settings: exit $?"
[ "$(sed -n '1p;8p;12p;15p;19p' "$tmp/out" | tr '\n' ' ')" = \
  "shellCount 3 gravity 9 frameDelay 9 gravityEvery 2 multiColorOdds 31 " ] ||
  fail "settings beside the program: $(tr '\n' ' ' <"$tmp/out")"
[ "$(wc -l <"$tmp/out")" = 19 ] || fail "settings: not 19 lines"
rm "$tmp/bin/pelmorix.cfg"
"$tmp/bin/pelmorix-record" --frames 5 --raw - >"$tmp/out" 2>"$tmp/err"
code=$?
[ "$code" = 1 ] || fail "no configuration: exit $code"
[ "$(head -n1 "$tmp/err")" = "Cannot read Config file." ] || fail "no configuration: $(cat "$tmp/err")"
[ -s "$tmp/out" ] && fail "no configuration: wrote on stdout"

# Outputs that fail are told and end with exit code 3.
"$record" --config "$tmp/busy.cfg" --seed 1 --frames 200 --raw - 2>"$tmp/err" | head -c 1000 >/dev/null
code=${PIPESTATUS[0]}
[ "$code" = 3 ] || fail "closed pipe: exit $code"
grep -qx 'pelmorix-record: cannot write standard output: Broken pipe' "$tmp/err" ||
  fail "closed pipe: $(cat "$tmp/err")"
for option in --raw --gif; do
  "$record" --config "$tmp/busy.cfg" --seed 1 --frames 20 "$option" /dev/full 2>"$tmp/err"
  code=$?
  [ "$code" = 3 ] || fail "$option /dev/full: exit $code"
  grep -qx 'pelmorix-record: cannot write /dev/full: No space left on device' "$tmp/err" ||
    fail "$option /dev/full: $(cat "$tmp/err")"
done

# Two outputs that are one file or one pipe, by whatever names: refused with exit code 2 before
# anything is written, and a file that was there keeps what it held. Two outputs to one device
# are fine.
same_file() {  # same_file WHAT RAW GIF: runs the recorder, standard output into $tmp/stdout
  local code
  "$record" --config "$tmp/busy.cfg" --seed 1 --frames 5 --raw "$2" --gif "$3" >"$tmp/stdout" 2>"$tmp/err"
  code=$?
  [ "$code" = 2 ] || fail "$1: exit $code"
  [ "$(sed -n 1p "$tmp/err")" = "pelmorix-record: --raw $2 and --gif $3 are the same file; each recording needs its own" ] ||
    fail "$1: stderr $(cat "$tmp/err")"
  [ "$(sed -n 2p "$tmp/err")" = "$usage" ] || fail "$1: no usage line: $(cat "$tmp/err")"
}
echo keep >"$tmp/old.out"
ln "$tmp/old.out" "$tmp/link.out"
same_file "standard output twice, to a file" - /dev/stdout
[ -s "$tmp/stdout" ] && fail "standard output twice: wrote $(stat -c %s "$tmp/stdout") bytes"
same_file "standard output and its file by name" "$tmp/stdout" -
same_file "one name twice" "$tmp/old.out" "$tmp/old.out"
same_file "a hard link" "$tmp/link.out" "$tmp/old.out"
[ "$(cat "$tmp/old.out")" = keep ] || fail "a refused recording changed the file that was there"
same_file "a new file" "$tmp/new.out" "$tmp/./new.out"
[ -e "$tmp/new.out" ] && fail "a refused recording left the file it created"
mkfifo "$tmp/fifo"
timeout 10 cat "$tmp/fifo" >"$tmp/from-fifo" &
same_file "one FIFO" "$tmp/fifo" "$tmp/fifo"
wait
[ -s "$tmp/from-fifo" ] && fail "one FIFO: wrote into it"
"$record" --config "$tmp/busy.cfg" --seed 1 --frames 5 --raw - --gif /dev/stdout 2>"$tmp/err" |
  cat >"$tmp/piped"
code=${PIPESTATUS[0]}
[ "$code" = 2 ] || fail "standard output twice, one pipe: exit $code"
[ -s "$tmp/piped" ] && fail "standard output twice, one pipe: wrote into it"
"$record" --config "$tmp/busy.cfg" --seed 1 --frames 5 --raw /dev/null --gif /dev/null ||
  fail "two outputs to /dev/null: exit $?"
# The picture of the last frame is an output as the others are.
while IFS='|' read -r args pair; do
  eval "set -- $args"
  "$record" --config "$tmp/busy.cfg" --seed 1 --frames 5 "$@" >"$tmp/stdout" 2>"$tmp/err"
  code=$?
  [ "$code" = 2 ] && [ "$(sed -n 1p "$tmp/err")" = "pelmorix-record: $pair are the same file; each recording needs its own" ] ||
    fail "$args: exit $code, stderr $(cat "$tmp/err")"
done <<CASES
--raw "$tmp/old.out" --png "$tmp/link.out"|--raw $tmp/old.out and --png $tmp/link.out
--gif - --png /dev/stdout|--gif - and --png /dev/stdout
--png "$tmp/new.out" --gif "$tmp/./new.out"|--gif $tmp/./new.out and --png $tmp/new.out
CASES
[ "$(cat "$tmp/old.out")" = keep ] || fail "a refused picture changed the file that was there"
[ -e "$tmp/new.out" ] && fail "a refused picture left the file it created"

# One seed, one recording: in two processes, to a file and to standard output alike.
"$record" --config "$tmp/busy.cfg" --seed 99 --frames 60 --gif "$tmp/a.gif" --raw "$tmp/a.raw" ||
  fail "recording: exit $?"
"$record" --config "$tmp/busy.cfg" --seed 99 --frames 60 --gif - >"$tmp/b.gif" || fail "gif -: exit $?"
"$record" --config "$tmp/busy.cfg" --seed 99 --frames 60 --raw - >"$tmp/b.raw" || fail "raw -: exit $?"
cmp -s "$tmp/a.gif" "$tmp/b.gif" || fail "the same seed gave another GIF"
cmp -s "$tmp/a.raw" "$tmp/b.raw" || fail "the same seed gave other raw frames"
[ "$(stat -c %s "$tmp/a.raw")" = $((60 * 640 * 480 * 3)) ] || fail "raw size"
[ "$(head -c 6 "$tmp/a.gif")" = GIF89a ] || fail "not a GIF89a file"

# Without a seed the clock gives one, and it is told so that the show can be recorded again.
"$record" --config "$tmp/busy.cfg" --frames 30 --raw "$tmp/c.raw" 2>"$tmp/err" || fail "clock seed: exit $?"
seed=$(sed -n 's/^seed \([0-9]\{1,20\}\)$/\1/p' "$tmp/err")
[ -n "$seed" ] || fail "no seed line: $(cat "$tmp/err")"
"$record" --config "$tmp/busy.cfg" --frames 30 --seed "$seed" --raw "$tmp/d.raw" 2>"$tmp/err"
cmp -s "$tmp/c.raw" "$tmp/d.raw" || fail "seed $seed did not give the same show again"
[ -s "$tmp/err" ] && fail "a given seed was written out: $(cat "$tmp/err")"

[ "$failures" = 0 ] && echo "all recorder process checks passed"
exit $((failures > 0))
