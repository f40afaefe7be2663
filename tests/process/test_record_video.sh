#!/usr/bin/env bash
# The README's video command: a recording turned into H.264 that plays everywhere (High profile,
# yuv420p) at the live speed, with the one-pixel sparks in their own colours. It scales up 2x by
# nearest neighbour first, so that each screen pixel is a 2 x 2 block with one chroma sample of its
# own, then goes to yuv420p.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
need_tools ffmpeg ffprobe
write_config 20 100 30 100 20 30 10 10 20 20 100 2 5 50  # busy, frameDelay 2: 50 frames a second
frames=100

"$T_RECORD" --config "$T_CFG" --seed 7 --frames "$frames" --raw "$T_WORK/show.rgb" ||
  fail "recording: exit code $?"
# The README's command, with the recorder's output from a file.
ffmpeg -loglevel error -f rawvideo -pixel_format rgb24 -video_size 640x480 -framerate 50 \
  -i "$T_WORK/show.rgb" -vf scale=1280:960:flags=neighbor,format=yuv420p -c:v libx264 \
  -profile:v high -crf 18 -movflags +faststart "$T_WORK/show.mp4" || fail "ffmpeg failed"

probe=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries \
  stream=codec_name,profile,pix_fmt,width,height,nb_read_frames:format=duration \
  -of default=noprint_wrappers=1 "$T_WORK/show.mp4")
for want in codec_name=h264 profile=High pix_fmt=yuv420p width=1280 height=960 \
  "nb_read_frames=$frames" duration=2.000000; do
  grep -qx -- "$want" <<<"$probe" || fail "expected $want in: $(tr '\n' ' ' <<<"$probe")"
done

# Frame 80's thin sparks: every pixel whose colour is neither black nor white and that has no lit
# neighbours on both sides, across or down (a spark alone, or a trail's end), against its 2 x 2
# block in the decoded frame. yuv420p rounds a little; a chroma sample shared with the black
# around it would wash the colour out by far more.
k=80
dd if="$T_WORK/show.rgb" of="$T_WORK/frame.rgb" bs=921600 skip=$((k - 1)) count=1 status=none
ffmpeg -loglevel error -i "$T_WORK/show.mp4" -vf "select=eq(n\,$((k - 1)))" -frames:v 1 \
  -f rawvideo -pix_fmt rgb24 "$T_WORK/decoded.rgb" || fail "decoding frame $k failed"
read -r sparks worst < <(
  od -An -v -tu1 -w3 "$T_WORK/frame.rgb" | awk -v decoded=<(od -An -v -tu1 -w3 "$T_WORK/decoded.rgb") '
    { p[NR - 1] = $1 * 65536 + $2 * 256 + $3; r[NR - 1] = $1; g[NR - 1] = $2; b[NR - 1] = $3 }
    END {
      for (y = 1; y < 479; y++) for (x = 1; x < 639; x++) {
        i = y * 640 + x
        if (p[i] == 0 || p[i] == 16777215) continue
        if ((p[i - 1] && p[i + 1]) || (p[i - 640] && p[i + 640])) continue
        want[(2 * y) * 1280 + 2 * x] = i; want[(2 * y + 1) * 1280 + 2 * x + 1] = i
      }
      n = 0; worst = 0
      while ((getline line < decoded) > 0) {
        if (n in want) {
          split(line, c, " "); i = want[n]; checked++
          for (j = 1; j <= 3; j++) {
            d = c[j] - (j == 1 ? r[i] : j == 2 ? g[i] : b[i]); if (d < 0) d = -d
            if (d > worst) worst = d
          }
        }
        n++
      }
      print checked / 2, worst
    }')
[ "${sparks:-0}" -ge 5 ] || fail "frame $k has only ${sparks:-0} thin sparks to check"
[ "$worst" -le 40 ] || fail "a spark's colour is off by $worst in a channel after decoding"
echo "PASS: $sparks sparks, worst channel off by $worst"
