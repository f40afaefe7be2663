#!/usr/bin/env bash
# A pelmorix.cfg that cannot be opened as a file (missing, a directory, a FIFO, a dangling link)
# ends the program with "Cannot read Config file." and exit code 1, and opening never waits.
source "$(dirname "$0")/lib.bash"
proc_init "$1"
start_xvfb

for kind in missing directory fifo dangling-link; do
  rm -rf "$PROC_CFG"
  case $kind in
    missing) ;;
    directory) mkdir "$PROC_CFG" && printf '%s\r\n' 10 >"$PROC_CFG/pelmorix.cfg" ;;
    fifo) mkfifo "$PROC_CFG" ;;
    dangling-link) ln -s "$PROC_WORK/nowhere.cfg" "$PROC_CFG" ;;
  esac
  run_program
  expect_end 1 'Cannot read Config file\.' "pelmorix.cfg $kind"
done
echo "PASS"
