#!/usr/bin/env bash
# Where the recorder may write, and what it leaves when it may not: never over the configuration
# file it read, by whatever name (exit 2); a FIFO that no one reads is waited for a few seconds,
# then told (exit 3), and it keeps the recorder from creating or emptying the other output; a
# closed standard output is told as closed (exit 3); a standard output set not to block is waited
# for, not given up.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
usage='usage: pelmorix-record [--config FILE] [--seed N] [--frames N] [--raw FILE] [--gif FILE] [--png FILE] [--settings] [--help] [--version]'
frame=$((640 * 480 * 3))
cd "$T_WORK"
cp "$T_RECORD" app/pelmorix-record
write_config 20 100 30 100 20 30 10 10 20 20 100 0 5 50
cp "$T_CFG" busy.cfg

# record ARGS...: the recorder to its end (at most 30 s), from cwd/; standard output and error
# into $T_WORK/stdout and stderr, the exit code into T_RC.
record() {
  T_RC=0
  (cd cwd && exec timeout -k 5 30 ../app/pelmorix-record --seed 1 --frames 3 "$@") \
    >stdout 2>stderr </dev/null || T_RC=$?
  [ "$T_RC" -ne 124 ] && [ "$T_RC" -ne 137 ] || fail "$*: the recorder did not end within 30 s"
}

# expect_refused WHAT CODE LINE [usage]: the exit code, standard error (LINE, then the usage line
# when asked), nothing on standard output.
expect_refused() {
  local expected=$3
  [ "${4:-}" = usage ] && expected+=$'\n'"$usage"
  [ "$T_RC" -eq "$2" ] || fail "$1: exit code $T_RC, expected $2"
  [ "$(cat stderr)" = "$expected" ] || fail "$1: standard error: $(cat stderr)"
  [ -s stdout ] && fail "$1: wrote on standard output"
  return 0
}

# The configuration file read, under any name: refused before anything is written; the file
# keeps its bytes and the other output is not left behind.
ln -s "$T_CFG" cwd/link.cfg
ln "$T_CFG" cwd/hard.cfg
while IFS='|' read -r args output; do
  eval "set -- $args"
  rm -f cwd/new.gif
  record "$@"
  expect_refused "$args" 2 \
    "pelmorix-record: $output is the configuration file $T_CFG; each recording needs a file of its own" usage
  cmp -s "$T_CFG" busy.cfg || fail "$args: the configuration file was changed"
  [ -e cwd/new.gif ] && fail "$args: left the other output behind"
done <<CASES
--config "$T_CFG" --raw "$T_CFG"|--raw $T_CFG
--config "$T_CFG" --gif link.cfg --raw /dev/null|--gif link.cfg
--config "$T_CFG" --raw hard.cfg --gif new.gif|--raw hard.cfg
--config "$T_CFG" --gif ../app/./pelmorix.cfg|--gif ../app/./pelmorix.cfg
--config "$T_CFG" --gif new.gif --png link.cfg|--png link.cfg
CASES
# Standard output appended to the configuration file, which is read first.
T_RC=0
(cd cwd && exec ../app/pelmorix-record --config "$T_CFG" --seed 1 --frames 3 --raw -) \
  >>"$T_CFG" 2>stderr || T_RC=$?
: >stdout
expect_refused "standard output into the configuration" 2 \
  "pelmorix-record: --raw - is the configuration file $T_CFG; each recording needs a file of its own" usage
cmp -s "$T_CFG" busy.cfg || fail "standard output into the configuration: the file was changed"

# Without --config: whichever file the lookup chose (beside the program, or the user's own when
# the lookup has one) is refused, and only that one. The two differ in their first value.
mkdir -p home/pelmorix
write_config 7 100 30 100 20 30 10 10 20 20 100 0 5 50
printf '%s\r\n' 9 100 30 100 20 30 10 10 20 20 100 0 5 50 >home/pelmorix/pelmorix.cfg
export XDG_CONFIG_HOME=$T_WORK/home
record --settings
[ "$T_RC" -eq 0 ] || fail "settings from the lookup: exit code $T_RC"
case $(head -n1 stdout) in
  'shellCount 7') read_cfg=$T_CFG other_cfg=$T_WORK/home/pelmorix/pelmorix.cfg ;;
  'shellCount 9') read_cfg=$T_WORK/home/pelmorix/pelmorix.cfg other_cfg=$T_CFG ;;
  *) fail "settings from the lookup: $(head -n1 stdout)" ;;
esac
cp "$read_cfg" read.cfg
record --raw "$read_cfg"
expect_refused "the file the lookup read" 2 \
  "pelmorix-record: --raw $read_cfg is the configuration file $read_cfg; each recording needs a file of its own" usage
cmp -s "$read_cfg" read.cfg || fail "the file the lookup read was changed"
record --raw "$other_cfg"
[ "$T_RC" -eq 0 ] || fail "a configuration file that was not read: exit code $T_RC"
[ "$(stat -c %s "$other_cfg")" -eq $((3 * frame)) ] || fail "a file that was not read: not recorded"
unset XDG_CONFIG_HOME
install_program 20 100 30 100 20 30 10 10 20 20 100 0 5 50

# A FIFO that no one reads: told after the wait, with exit code 3, in about the time the README
# gives; an existing other output keeps its bytes and a new one is never created.
mkfifo cwd/fifo
echo keep >cwd/old.raw
for other in old.raw new.raw; do
  start=$(date +%s%N)
  record --raw "$other" --gif fifo
  waited=$((($(date +%s%N) - start) / 1000000))
  expect_refused "a FIFO without a reader, $other" 3 \
    "pelmorix-record: cannot write fifo: no one reads the FIFO (waited 5 seconds for a reader)"
  [ "$waited" -ge 4900 ] && [ "$waited" -lt 15000 ] ||
    fail "a FIFO without a reader: told after $waited ms, expected about 5 s"
done
[ "$(cat cwd/old.raw)" = keep ] || fail "a FIFO without a reader: the other output was emptied"
[ -e cwd/new.raw ] && fail "a FIFO without a reader: the other output was created"
# A reader that comes a moment later gets the whole recording.
record --raw plain.raw --gif plain.gif
(sleep 1 && exec cat cwd/fifo >from-fifo) &
reader=$!
record --raw fifo --gif late.gif
wait "$reader"
[ "$T_RC" -eq 0 ] || fail "a reader a moment later: exit code $T_RC: $(cat stderr)"
cmp -s from-fifo cwd/plain.raw || fail "a reader a moment later: not the recording"
cmp -s cwd/late.gif cwd/plain.gif || fail "a reader a moment later: the GIF beside it differs"

# Standard output closed: told as closed, exit code 3, and nothing else created.
while IFS= read -r args; do
  eval "set -- $args"
  rm -f cwd/new.gif
  T_RC=0
  (cd cwd && exec ../app/pelmorix-record --seed 1 --frames 3 "$@") >&- 2>stderr || T_RC=$?
  : >stdout
  expect_refused "$args, standard output closed" 3 \
    "pelmorix-record: cannot write standard output: it is closed"
  [ -e cwd/new.gif ] && fail "$args, standard output closed: created the other output"
done <<'CASES'
--raw - --gif new.gif
--gif - --raw new.gif
--settings
--help
CASES

# Standard output set not to block (the setting belongs to the pipe, shared with whoever made it):
# a full pipe is waited for, and the reader gets every frame.
perl -e 'use Fcntl; fcntl(STDOUT, F_SETFL, fcntl(STDOUT, F_GETFL, 0) | O_NONBLOCK) or die; exec @ARGV' \
  app/pelmorix-record --config "$T_CFG" --seed 1 --frames 3 --raw - 2>stderr |
  { sleep 0.5 && cat; } >piped.raw
T_RC=${PIPESTATUS[0]}
[ "$T_RC" -eq 0 ] || fail "a pipe that does not block: exit code $T_RC: $(cat stderr)"
cmp -s piped.raw cwd/plain.raw || fail "a pipe that does not block: not the recording"
echo "PASS"
