#!/usr/bin/env bash
# The three programs carry the project's version (base/version.h's kVersion) as their product
# and file version, and its icon: Windows makes an icon of each of its six images, and the icons
# are the project's own pixels (packaging/icon/pelmorix-SIZE.png).
source "$(dirname "$0")/lib.bash"
win_init
need_tools "$T_CONVERT"
top=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/.*kVersion = "\(.*\)";/\1/p' "$W_BUILD/generated/base/version.h")
[ -n "$version" ] || fail "no version in $W_BUILD/generated/base/version.h"

for program in pelmorix.exe pelmorix.scr pelmorix-record.exe; do
  helper resources "$(windows_path "$W_BUILD/$program")" | tr -d '\r' >"$T_WORK/resources" ||
    fail "$program: $(cat "$T_WORK/resources")"
  out=$(grep -v '^pixels ' "$T_WORK/resources")
  grep -qx "product-version $version" <<<"$out" && grep -qx "file-version $version" <<<"$out" ||
    fail "$program: not version $version: $out"
  for size in 16 24 32 48 64 256; do
    grep -qx "icon $size $size 32 loads" <<<"$out" || fail "$program: no icon of $size: $out"
    "$T_CONVERT" "$top/packaging/icon/pelmorix-$size.png" -depth 8 rgb:- |
      od -An -tx1 -v | tr -d ' \n' >"$T_WORK/expected"
    sed -n "s/^pixels $size //p" "$T_WORK/resources" | tr -d '\n' >"$T_WORK/made"
    cmp -s "$T_WORK/expected" "$T_WORK/made" ||
      fail "$program: its icon of $size is not packaging/icon/pelmorix-$size.png"
  done
done
