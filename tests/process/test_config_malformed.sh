#!/usr/bin/env bash
# A malformed number in pelmorix.cfg ends the program with the run-time error report of code 106
# and exit code 106, whichever of the fourteen lines holds it.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
start_xvfb

report='Runtime error 106 at [0-9A-F]{4}:[0-9A-F]{4}\.'
write_config 12word 60 60 80 6 18 6 5 5 15 10 2 4 20
run_program
expect_end 106 "$report" "a word right behind the first number"

write_config 12 60 60 80 6 18 6 5 5 15 10 2 4 1.5
run_program
expect_end 106 "$report" "a decimal point in the last number"

write_config 12 2147483648 60 80 6 18 6 5 5 15 10 2 4 20
run_program
expect_end 106 "$report" "a number beyond 2^31 - 1"

write_config 12 60 '$' 80 6 18 6 5 5 15 10 2 4 20
run_program
expect_end 106 "$report" "a \$ with no digits"
echo "PASS"
