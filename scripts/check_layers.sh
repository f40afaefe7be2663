#!/usr/bin/env bash
# The layers of src/ point one way, and no two of its units include each other, round a cycle of
# any length. Fails, naming each offending include, when a file includes a layer above its own or
# a layer beside it, or when the units' includes go round in a circle.
#
# The layers, from the bottom up (a file may include its own layer and those below it):
#   0 base                 src/base
#   1 platform             src/platform, and the system's part of it: src/platform/posix and
#                          its twins for Windows, src/platform/win32/system, whose headers (the
#                          Windows helpers) only the Windows folders include (src/platform/win32
#                          and src/programs/windows)
#   2 config               src/config
#   3 show                 src/show
#   4 app                  src/app
#   5 the backends         src/platform/sdl, src/platform/web, src/platform/win32 (but for its
#                          system/ folder), and the
#     and the recorder     recorder (src/recorder): each its own, none includes another
#   6 programs             src/programs: the entry points, on top
# A unit is a header with the sources of the same name (console.h and console.cpp); a source of
# posix/ or win32/system/ that is the system's half of a header of src/platform (posix/regular_file.cpp
# of regular_file.h) belongs to that header's unit.
#
# Usage: scripts/check_layers.sh [SOURCE-TREE]   (default: the tree this script belongs to)
# .ci/run runs it, and so does ctest (layers.check_layers).
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
[ -d src ] || { echo "check_layers: no src/ in $(pwd)" >&2; exit 2; }

# Every quoted include of src/, as "FILE INCLUDED", both relative to src/.
includes=$(find src -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' -o -name '*.h.in' \) |
  LC_ALL=C sort | xargs awk '
    /^[ \t]*#[ \t]*include[ \t]*"/ {
      split($0, part, "\"")
      file = FILENAME
      sub(/^src\//, "", file)
      print file, part[2]
    }')
# The headers of src/, and the generated ones (base/version.h, from base/version.h.in).
headers=$( (cd src && find . -type f \( -name '*.h' -o -name '*.h.in' \) | sed 's|^\./||; s|\.in$||') |
  LC_ALL=C sort)

awk -v headerList="$headers" '
  function layer(path,   part) {
    if (path ~ /^base\//) return "base"
    if (path ~ /^platform\/win32\/system\//) return "platform"
    if (path ~ /^platform\/(sdl|web|win32)\//) { split(path, part, "/"); return "platform/" part[2] }
    if (path ~ /^platform\//) return "platform"
    if (path ~ /^(config|show|app|recorder|programs)\//) { split(path, part, "/"); return part[1] }
    return ""
  }
  function rank(name) {
    if (name == "base") return 0
    if (name == "platform") return 1
    if (name == "config") return 2
    if (name == "show") return 3
    if (name == "app") return 4
    if (name == "programs") return 6
    return 5  # a backend, or the recorder
  }
  function unit(path,   stem, twin) {
    stem = path
    sub(/\.(h\.in|h|cpp|c)$/, "", stem)
    if (stem ~ /^platform\/(posix|win32\/system)\/[^\/]+$/) {
      twin = stem
      sub(/^platform\/(posix|win32\/system)\//, "platform/", twin)
      if ((twin ".h") in isHeader) return twin
    }
    return stem
  }
  # Depth-first search from unit u; a unit met again while it is on the path closes a cycle.
  function visit(u,   i, v, j, cycle) {
    state[u] = 1
    path[++depth] = u
    for (i = 1; i <= outCount[u]; ++i) {
      v = out[u, i]
      if (state[v] == 1) {
        cycle = v
        for (j = depth; j >= 1 && path[j] != v; --j) ;
        for (++j; j <= depth; ++j) cycle = cycle " -> " path[j]
        printf "cycle: %s -> %s (%s includes \"%s\")\n", cycle, v, via[u, v], inc[u, v]
        ++cycles
      } else if (state[v] == 0) {
        visit(v)
      }
    }
    --depth
    state[u] = 2
  }
  BEGIN {
    n = split(headerList, list, "\n")
    for (i = 1; i <= n; ++i) isHeader[list[i]] = 1
  }
  {
    file = $1; included = $2
    if (!(included in isHeader)) {
      printf "%s: includes \"%s\", which is no header of src/\n", "src/" file, included
      ++bad
      next
    }
    from = layer(file); to = layer(included)
    if (from == "" || to == "") {
      printf "%s: includes \"%s\", outside every layer\n", "src/" file, included
      ++bad
    } else if (from != to && rank(to) >= rank(from)) {
      printf "%s: includes \"%s\": %s is %s %s\n", "src/" file, included, to,
             rank(to) == rank(from) ? "beside" : "above", from
      ++bad
    } else if (included ~ /^platform\/win32\/system\// &&
               file !~ /^(platform\/win32|programs\/windows)\//) {
      printf "%s: includes \"%s\": platform/win32/system is for the Windows folders alone\n",
             "src/" file, included
      ++bad
    }
    u = unit(file); v = unit(included)
    if (u != v && !((u, v) in edge)) {
      edge[u, v] = 1
      out[u, ++outCount[u]] = v
      via[u, v] = "src/" file
      inc[u, v] = included
      units[u] = 1
      units[v] = 1
    }
  }
  END {
    # Units in sort order, so that the search and its report are the same on every run.
    m = 0
    for (u in units) sorted[++m] = u
    for (i = 2; i <= m; ++i)
      for (j = i; j > 1 && sorted[j - 1] > sorted[j]; --j) {
        t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
      }
    depth = 0
    for (i = 1; i <= m; ++i)
      if (state[sorted[i]] == 0) visit(sorted[i])
    if (bad + cycles > 0) {
      printf "check_layers: %d include(s) against the layers, %d include cycle(s)\n", bad, cycles
      exit 1
    }
  }' <<<"$includes"
echo "check_layers: the layers point one way, with no include cycle"
