#!/usr/bin/env bash
# Where pelmorix-record.exe may write, as the Linux recorder may: never over the configuration file
# it read, by whatever name (another case, a hard link; exit 2), nor twice into one file, and a
# recording refused so leaves no new file behind, however its names spell it; a named pipe that no
# one reads yet is waited for 5 seconds, then told (exit 3), and keeps the other output from being
# created; a standard output that the starting program did not give is told as closed (exit 3); a
# standard output that is a pipe set not to wait is waited for, not given up. What goes through a
# pipe is the Linux recorder's bytes.
source "$(dirname "$0")/lib.bash"
win_init
cp "$W_BUILD/pelmorix-record.exe" "$T_WORK/app/"
usage='usage: pelmorix-record [--config FILE] [--seed N] [--frames N] [--raw FILE] [--gif FILE] [--png FILE] [--settings] [--help] [--version]'
cwd=$T_WORK/cwd
printf '%s\r\n' 20 100 30 100 20 30 10 10 20 20 100 0 5 50 >"$cwd/busy.cfg"
cp "$cwd/busy.cfg" "$T_WORK/busy.saved"
"$W_LINUX/pelmorix-record" --config "$cwd/busy.cfg" --seed 3 --frames 40 --gif "$T_WORK/linux.gif"

# expect_refused WHAT CODE LINE [usage]: the exit code and standard error (LINE, then the usage
# line when asked); nothing on standard output, and no new.gif left behind.
expect_refused() {
  local expected=$3
  [ "${4:-}" = usage ] && expected+=$'\n'"$usage"
  [ "$T_RC" -eq "$2" ] || fail "$1: exit code $T_RC, expected $2: $(cat "$T_WORK/stderr")"
  [ "$(tr -d '\r' <"$T_WORK/stderr")" = "$expected" ] ||
    fail "$1: standard error: $(cat "$T_WORK/stderr")"
  [ -s "$T_WORK/stdout" ] && fail "$1: wrote on standard output"
  [ -e "$cwd/new.gif" ] && fail "$1: left the other output behind"
  return 0
}

# The configuration file read, under another name: refused before anything is written, and the
# file keeps its bytes. Without --config it is the file beside the program.
ln "$cwd/busy.cfg" "$cwd/hard.cfg"
write_config 20 100 30 100 20 30 10 10 20 20 100 0 5 50
beside=$(windows_path "$T_CFG")
while IFS='|' read -r args output read; do
  eval "set -- $args"
  run_windows pelmorix-record.exe --seed 1 --frames 3 "$@"
  expect_refused "$args" 2 \
    "pelmorix-record: $output is the configuration file $read; each recording needs a file of its own" usage
  cmp -s "$cwd/busy.cfg" "$T_WORK/busy.saved" && cmp -s "$T_CFG" "$T_WORK/busy.saved" ||
    fail "$args: the configuration file was changed"
done <<CASES
--config busy.cfg --raw BUSY.CFG|--raw BUSY.CFG|busy.cfg
--config busy.cfg --raw hard.cfg --gif new.gif|--raw hard.cfg|busy.cfg
--gif '..\\APP\\pelmorix.cfg'|--gif ..\\APP\\pelmorix.cfg|$beside
CASES

# Two names of one new file: refused, and nothing is left behind, as on Linux. The first output
# makes the file and the second opens it; the first is taken away only once both are closed.
here=$(windows_path "$cwd")
while IFS='|' read -r raw gif; do
  rm -f "$cwd"/[ab].gif "$cwd"/[AB].GIF
  run_windows pelmorix-record.exe --seed 1 --frames 1 --raw "$raw" --gif "$gif"
  expect_refused "--raw $raw --gif $gif" 2 \
    "pelmorix-record: --raw $raw and --gif $gif are the same file; each recording needs its own" usage
  left=$(cd "$cwd" && ls | grep -vx -e busy.cfg -e hard.cfg -e pelmorix.cfg || true)
  [ -z "$left" ] || fail "--raw $raw --gif $gif: left $left behind"
done <<CASES
b.gif|.\b.gif
A.GIF|a.gif
b.gif|$here\b.gif
b.gif|b.gif.
b.gif.|b.gif
b.gif|b.gif 
b.gif|\\\\?\\$here\b.gif
\\\\?\\$here\b.gif|b.gif
b.gif|..\CWD\B.GIF
CASES

# A named pipe whose reader makes it 1.5 s after the recorder started (named with slashes and
# capitals, as Windows takes it too): the Linux recorder's GIF through it.
helper pipe-reader pelmorix-test 1500 "$(windows_path "$T_WORK/piped.gif")" >"$T_WORK/reader" &
reader=$!
run_windows pelmorix-record.exe --config busy.cfg --seed 3 --frames 40 --gif //./PIPE/pelmorix-test
wait "$reader" || fail "the pipe's reader failed: $(cat "$T_WORK/reader")"
[ "$T_RC" -eq 0 ] || fail "a named pipe read late: exit code $T_RC: $(cat "$T_WORK/stderr")"
cmp -s "$T_WORK/piped.gif" "$T_WORK/linux.gif" ||
  fail "the GIF through the named pipe is not the Linux recorder's: $(cat "$T_WORK/reader")"

# No reader: waited for 5 s, then told; the other output is never created.
start=$(date +%s%N)
run_windows pelmorix-record.exe --config busy.cfg --seed 1 --frames 3 --gif new.gif --raw '\\.\pipe\pelmorix-nobody'
waited=$((($(date +%s%N) - start) / 1000000))
expect_refused "a named pipe that no one reads" 3 \
  'pelmorix-record: cannot write \\.\pipe\pelmorix-nobody: no one reads the named pipe (waited 5 seconds for a reader)'
[ "$waited" -ge 5000 ] || fail "a named pipe that no one reads: told after $waited ms, not 5 s"

# No standard output given: told as closed, and nothing else created.
for args in "--gif -" "--raw - --gif new.gif"; do
  # shellcheck disable=SC2086
  out=$(helper no-output "$(windows_path "$T_WORK/app/pelmorix-record.exe")" --seed 1 --frames 3 \
    $args 2>"$T_WORK/stderr" | tr -d '\r')
  T_RC=$(sed -n 's/^exit //p' <<<"$out")
  : >"$T_WORK/stdout"
  expect_refused "$args, no standard output" 3 \
    "pelmorix-record: cannot write standard output: it is closed"
done

# Standard output a pipe set not to wait, which the reader lets fill: the whole GIF, waited for.
out=$(helper nowait-pipe "$(windows_path "$T_WORK/nowait.gif")" \
  "$(windows_path "$T_WORK/app/pelmorix-record.exe")" --config busy.cfg --seed 3 --frames 40 \
  --gif - 2>"$T_WORK/stderr" | tr -d '\r')
[ "$out" = "exit 0" ] || fail "a pipe that does not wait: $out: $(cat "$T_WORK/stderr")"
cmp -s "$T_WORK/nowait.gif" "$T_WORK/linux.gif" ||
  fail "the GIF through a pipe that does not wait is not the Linux recorder's"
echo PASS
