# A private X server for the window benchmarks: 1600 x 1200, where the window opens at twice the
# screen's size. Sourced: start_private_xvfb [XVFB_ARGS] sets DISPLAY and XVFB_PID;
# stop_private_xvfb ends the server. The caller stops it on exit (trap).

start_private_xvfb() {
  local fdfile i
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset "$@" 3>"$fdfile" 2>/dev/null &
  XVFB_PID=$!
  for ((i = 0; i < 100; i++)); do
    if grep -q '^[0-9][0-9]*$' "$fdfile"; then
      export DISPLAY=":$(head -n1 "$fdfile")"
      rm -f "$fdfile"
      return 0
    fi
    sleep 0.05
  done
  rm -f "$fdfile"
  echo "Xvfb did not start" >&2
  return 1
}

stop_private_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}
