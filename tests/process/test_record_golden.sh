#!/usr/bin/env bash
# Golden frames through the recorder's raw video: for every case of tests/data/golden.txt, the
# recorder's frames, turned back into palette indices, hash to the recorded values. So the
# recorder shows exactly the show, colour for colour, and its raw layout stays as documented.
# $1 is the show's binary, $2 the recorder's.
set -uo pipefail
source "$(dirname "$0")/../palette.bash"
record=${2:?usage: $0 PELMORIX PELMORIX_RECORD}
golden="$(dirname "$0")/../data/golden.txt"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
[ -f "$golden" ] || { echo "FAIL: no $golden"; exit 1; }
palette=$(screen_palette "$record") || { echo "FAIL: no palette from $record"; exit 1; }

# Reads raw frames on standard input; prints the FNV-1a 64 hash of the palette indices of each
# frame named in $1 (comma-separated, in any order), as 16 hex digits, comma-separated. The
# palette's colours follow, in order.
hash_frames() {
  perl -e '
    use strict; use warnings;
    my ($frames, @palette) = @ARGV;
    my @order = split /,/, $frames;
    my %wanted = map { $_ => 1 } @order;
    my %index; $index{pack "H6", $palette[$_]} = chr $_ for 0 .. 15;
    my $size = 640 * 480 * 3;
    my ($frame, %hash) = (0);
    binmode STDIN;
    while ((my $n = read STDIN, my $block, $size)) {
      die "a short frame after frame $frame\n" if $n != $size;
      ++$frame;
      next unless $wanted{$frame};
      my $indices = join "", map { $index{$_} // die "frame $frame: colour " . unpack("H6", $_) .
                                   " is not in the palette\n" } unpack "(a3)*", $block;
      use integer;  # 64-bit arithmetic that wraps, as the hash needs
      my $h = -3750763034362895579;  # 14695981039346656037 as a signed 64-bit value
      for my $byte (unpack "C*", $indices) { $h ^= $byte; $h *= 1099511628211; }
      $hash{$frame} = sprintf "%016x", $h;
    }
    print join(",", map { $hash{$_} // "missing" } @order), "\n";
  ' "$1" $palette
}

failures=0 cases=0
while read -r name seed frames settings hashes; do
  case "$name" in '' | '#'*) continue ;; esac
  cases=$((cases + 1))
  tr ',' '\n' <<<"$settings" | sed 's/$/\r/' >"$tmp/$name.cfg"
  last=$(tr ',' '\n' <<<"$frames" | sort -n | tail -n 1)
  got=$("$record" --config "$tmp/$name.cfg" --seed "$seed" --frames "$last" --raw - |
    hash_frames "$frames")
  if [ "${PIPESTATUS[0]}" != 0 ] || [ "$got" != "$hashes" ]; then
    echo "FAIL: $name (seed $seed, frames $frames)"
    echo "  expected $hashes"
    echo "  got      $got"
    failures=$((failures + 1))
  fi
done <"$golden"

[ "$cases" -gt 0 ] || { echo "FAIL: no cases in $golden"; exit 1; }
[ "$failures" = 0 ] && echo "all $cases golden cases match"
exit $((failures > 0))
