# A private X server for the window benchmarks: 1600 x 1200, where the window opens at twice the
# screen's size. Sourced; start_private_xvfb sets DISPLAY and XVFB_PID, and the server is stopped
# when the sourcing shell exits.

start_private_xvfb() {
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$fdfile" 2>/dev/null &
  XVFB_PID=$!
  trap 'kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null' EXIT
  local i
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
