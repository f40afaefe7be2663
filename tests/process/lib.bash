# Shared helpers of the process tests: the program copied into a temporary directory with a
# pelmorix.cfg of the test's choice beside it, a private X server when the test needs a screen,
# and checks of the program's standard output and exit code.
#
# A test script sources this file and calls proc_init "$1" (the pelmorix binary). Everything it
# starts is stopped and removed on exit.

set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.bash"

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${PROC_WORK:-}" ] && [ -s "$PROC_WORK/stderr" ]; then
    echo "--- program stderr:" >&2
    head -c 2000 "$PROC_WORK/stderr" >&2
  fi
  exit 1
}

proc_cleanup() {
  local rc=$?
  # PROC_PID is a timeout process, which passes the signal on to the program.
  if [ -n "${PROC_PID:-}" ] && kill -0 "$PROC_PID" 2>/dev/null; then
    kill -TERM "$PROC_PID" 2>/dev/null || true
    wait "$PROC_PID" 2>/dev/null || true
  fi
  stop_private_xvfb
  [ -n "${PROC_WORK:-}" ] && rm -rf "$PROC_WORK"
  exit "$rc"
}

# proc_init BINARY: the program in $PROC_WORK/app/pelmorix, no configuration yet.
proc_init() {
  PROC_BIN=${1:?usage: $0 PELMORIX_BINARY}
  [ -x "$PROC_BIN" ] || fail "no program at $PROC_BIN"
  PROC_WORK=$(mktemp -d)
  trap proc_cleanup EXIT
  mkdir "$PROC_WORK/app" "$PROC_WORK/cwd"
  cp "$PROC_BIN" "$PROC_WORK/app/pelmorix"
  PROC_CFG=$PROC_WORK/app/pelmorix.cfg
  # The program must find its file beside itself, not in the current directory.
  printf '%s\r\n' 1.5 >"$PROC_WORK/cwd/pelmorix.cfg"
}

# A private X server on a free display; DISPLAY points at it. The program opens its screen before
# it reads the configuration, so the configuration's failures need one to be reached.
start_xvfb() {
  command -v Xvfb >/dev/null || fail "Xvfb is not installed"
  start_private_xvfb || fail "Xvfb did not start"
}

# write_config V1 .. V14: pelmorix.cfg beside the program, one value a line, CR LF line ends.
write_config() {
  rm -rf "$PROC_CFG"
  printf '%s\r\n' "$@" >"$PROC_CFG"
}

# run_program: runs the installed program to its end (at most 20 s) from another directory;
# standard output into $PROC_WORK/stdout, its exit code into PROC_RC.
run_program() {
  PROC_RC=0
  (cd "$PROC_WORK/cwd" && exec timeout -k 5 20 ../app/pelmorix) \
    >"$PROC_WORK/stdout" 2>"$PROC_WORK/stderr" </dev/null || PROC_RC=$?
  [ "$PROC_RC" -ne 124 ] && [ "$PROC_RC" -ne 137 ] || fail "the program did not end within 20 s"
}

# expect_end CODE LINE_REGEX WHAT: the exit code is CODE and standard output is one line matching
# the extended regular expression, with its line end and nothing else.
expect_end() {
  local code=$1 pattern=$2 what=$3 out
  out=$(od -An -c "$PROC_WORK/stdout" | tr -s ' \n' ' ')
  [ "$PROC_RC" -eq "$code" ] || fail "$what: exit code $PROC_RC, expected $code; output: $out"
  if [ "$(wc -l <"$PROC_WORK/stdout")" -ne 1 ] || [ "$(tail -c1 "$PROC_WORK/stdout" | od -An -tx1)" != " 0a" ]; then
    fail "$what: expected one line on standard output, got: $out"
  fi
  grep -Eqx -- "$pattern" "$PROC_WORK/stdout" || fail "$what: unexpected output: $out"
}
