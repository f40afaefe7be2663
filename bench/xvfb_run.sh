#!/usr/bin/env bash
# xvfb_run.sh COMMAND [ARGS]: runs COMMAND on a private 1600 x 1200 Xvfb, whose process id it
# exports as PELMORIX_XVFB_PID, for example
#   bench/xvfb_run.sh build/bench/bench_present
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 COMMAND [ARGS]" >&2; exit 2; }
source "$(dirname "$0")/../scripts/xvfb.bash"
trap stop_private_xvfb EXIT
start_private_xvfb
export PELMORIX_XVFB_PID=$XVFB_PID  # bench_present reports the server's CPU
echo "DISPLAY=$DISPLAY (Xvfb ${PELMORIX_XVFB_SCREEN:-1600x1200x24})" >&2
"$@"
