# The screen's sixteen colours for the shell tests, from the program itself: the global colour
# table of a one-frame GIF of the recorder's, which writes platform/palette.h there. So no test
# holds a copy of the palette.
#
# screen_palette PELMORIX-RECORD: the colours as RRGGBB in capitals, one a line, in palette order.
# Fails (status 1) when the recorder gives no GIF with a table of sixteen.
screen_palette() {
  local dir colours
  dir=$(mktemp -d) || return 1
  printf '1\r\n' >"$dir/pelmorix.cfg"
  # A global colour table of 2^(3 + 1) entries (byte 10, the logical screen's flags), then bytes
  # 13 to 60: after the header and the logical screen, the table of 16 x 3 bytes.
  if "$1" --config "$dir/pelmorix.cfg" --seed 0 --frames 1 --gif "$dir/one.gif" 2>/dev/null &&
    [ "$(head -c 6 "$dir/one.gif")" = GIF89a ] &&
    [ $((0x$(od -An -tx1 -j10 -N1 "$dir/one.gif" | tr -d ' ') & 0x87)) -eq $((0x83)) ]; then
    colours=$(od -An -v -tx1 -j13 -N48 "$dir/one.gif" | tr -d ' \n' | fold -w6 | tr a-f A-F)
  fi
  rm -rf "$dir"
  [ "$(wc -l <<<"${colours:-}")" -eq 16 ] && [ -n "${colours:-}" ] || return 1
  echo "$colours"
}
