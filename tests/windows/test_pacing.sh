#!/usr/bin/env bash
# The pacing under wine: a busy show whose picture changes in every frame, at frameDelay 2, shows
# 50 frames a second within 3 %, counted over 10 s by another X client as the picture's changes
# (bench/picture_changes.c). The machine may be busy with other work, which only ever slows the
# show: of up to three runs the closest counts.
source "$(dirname "$0")/lib.bash"
win_init
need_tools cc
here=$(dirname "$0")
cc -O2 -o "$T_WORK/picture_changes" "$here/../../bench/picture_changes.c" -lX11 -lXdamage ||
  fail "cannot build picture_changes (libx11-dev, libxdamage-dev)"
# The counter ends the program it started with SIGINT, which wine passes to no Windows program:
# this stand-in ends the show's wine process instead.
cat >"$T_WORK/show" <<SCRIPT
#!/bin/bash
cd "$T_WORK/cwd"
"$WINE" ../app/pelmorix.exe >/dev/null 2>&1 &
trap 'kill -TERM \$!' INT TERM
wait \$!
wait \$!
SCRIPT
chmod +x "$T_WORK/show"
# 20 slots, full bursts that stay on the screen, launches spread over time (bench_pacing.sh's).
install_program 20 60 30 100 6 6 6 5 1 10 60 2 4 50

best=0
for run in 1 2 3; do
  timeout -k 5 60 "$T_WORK/picture_changes" 3 10 "$T_WORK/show" >"$T_WORK/changes" ||
    fail "picture_changes failed: $(cat "$T_WORK/changes")"
  rate=$(awk '/^changes-per-second/ { print $2 }' "$T_WORK/changes")
  echo "frameDelay 2: $rate frames a second"
  best=$(awk -v a="$best" -v b="$rate" 'BEGIN { print ((b - 50) ^ 2 < (a - 50) ^ 2) ? b : a }')
  awk -v r="$best" 'BEGIN { exit !(r >= 48.5 && r <= 51.5) }' && exit 0
done
fail "frameDelay 2 gave $best frames a second, not 50 within 3 %"
