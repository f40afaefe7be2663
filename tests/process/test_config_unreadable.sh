#!/usr/bin/env bash
# A pelmorix.cfg that cannot be opened as a file (missing, a directory, a FIFO, a dangling link)
# ends the program with "Cannot read Config file." and exit code 1, and opening never waits. On
# standard error beside it: the path that was looked for, and why.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
start_xvfb

for kind in missing directory fifo dangling-link; do
  rm -rf "$T_CFG"
  case $kind in
    missing) why="there is no such file" ;;
    directory)
      mkdir "$T_CFG" && printf '%s\r\n' 10 >"$T_CFG/pelmorix.cfg"
      why="it is a directory, not a regular file"
      ;;
    fifo) mkfifo "$T_CFG" && why="it is not a regular file" ;;
    dangling-link) ln -s "$T_WORK/nowhere.cfg" "$T_CFG" && why="there is no such file" ;;
  esac
  run_program
  expect_end 1 'Cannot read Config file\.' "pelmorix.cfg $kind"
  [ "$(cat "$T_WORK/stderr")" = "pelmorix: cannot read $T_CFG: $why" ] ||
    fail "pelmorix.cfg $kind: standard error: $(cat "$T_WORK/stderr")"
done
echo "PASS"
