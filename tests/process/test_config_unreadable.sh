#!/usr/bin/env bash
# A pelmorix.cfg that cannot be opened as a file (missing, a directory, a FIFO, a dangling link)
# ends the program with "Cannot read Config file." and exit code 1, and opening never waits.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
start_xvfb

for kind in missing directory fifo dangling-link; do
  rm -rf "$T_CFG"
  case $kind in
    missing) ;;
    directory) mkdir "$T_CFG" && printf '%s\r\n' 10 >"$T_CFG/pelmorix.cfg" ;;
    fifo) mkfifo "$T_CFG" ;;
    dangling-link) ln -s "$T_WORK/nowhere.cfg" "$T_CFG" ;;
  esac
  run_program
  expect_end 1 'Cannot read Config file\.' "pelmorix.cfg $kind"
done
echo "PASS"
