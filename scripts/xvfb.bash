# A private X server on a free display, for the tests and benchmarks that need a real window.
# Sourced. start_private_xvfb [XVFB_ARGS...] starts Xvfb at 1600 x 1200 (the window opens there at
# twice the screen's size; PELMORIX_XVFB_SCREEN, e.g. 2400x1800x24, chooses another), exports
# DISPLAY, unsets WAYLAND_DISPLAY and sets XVFB_PID; when the server does not come up it writes
# the server's log on standard error and returns 1.
# stop_private_xvfb ends the server; the caller runs it on exit (trap).

start_private_xvfb() {
  local fdfile log i
  fdfile=$(mktemp)
  log=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${PELMORIX_XVFB_SCREEN:-1600x1200x24}" -nolisten tcp -noreset "$@" 3>"$fdfile" >"$log" 2>&1 &
  XVFB_PID=$!
  for ((i = 0; i < 200; i++)); do
    if grep -q '^[0-9][0-9]*$' "$fdfile" 2>/dev/null; then
      export DISPLAY=":$(head -n1 "$fdfile")"
      unset WAYLAND_DISPLAY
      rm -f "$fdfile" "$log"
      return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  cat "$log" >&2
  rm -f "$fdfile" "$log"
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
