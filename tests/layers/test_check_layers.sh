#!/usr/bin/env bash
# scripts/check_layers.sh passes on this tree, and fails on a copy of it with a fault planted in
# each way it must catch, naming the file and the include.
# Usage: test_check_layers.sh [SOURCE-TREE]   (default: the tree this test belongs to)
set -euo pipefail
tree=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
check="$tree/scripts/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$check" "$tree" >"$work/out" 2>&1 || { cat "$work/out" >&2; fail "the tree itself breaks the layers"; }

# Each case: a file, the include planted at its top, and the line the report must hold; for a
# cycle, the units that a line "cycle: ..." must name, whichever of them the search met first.
cases=(
  "src/show/records.h|app/frame.h|src/show/records.h: includes \"app/frame.h\": app is above show"
  "src/platform/screen.cpp|config/settings.h|src/platform/screen.cpp: includes \"config/settings.h\": config is above platform"
  "src/platform/posix/write_fully.cpp|platform/sdl/sdl_keys.h|src/platform/posix/write_fully.cpp: includes \"platform/sdl/sdl_keys.h\": platform/sdl is above platform"
  "src/base/fixed16.h|platform/screen.h|src/base/fixed16.h: includes \"platform/screen.h\": platform is above base"
  "src/recorder/output.cpp|platform/win32/win32_keys.h|src/recorder/output.cpp: includes \"platform/win32/win32_keys.h\": platform/win32 is beside recorder"
  "src/config/config_file.cpp|platform/win32/system/wide_text.h|src/config/config_file.cpp: includes \"platform/win32/system/wide_text.h\": platform/win32/system is for the Windows folders alone"
  "src/platform/console.cpp|platform/win32/system/std_handle.h|src/platform/console.cpp: includes \"platform/win32/system/std_handle.h\": platform/win32/system is for the Windows folders alone"
  "src/platform/web/web_keys.cpp|platform/sdl/sdl_keys.h|src/platform/web/web_keys.cpp: includes \"platform/sdl/sdl_keys.h\": platform/sdl is beside platform/web"
  "src/app/frame.cpp|programs/saver.h|src/app/frame.cpp: includes \"programs/saver.h\": programs is above app"
  "src/config/settings.cpp|config/no_such_file.h|src/config/settings.cpp: includes \"config/no_such_file.h\", which is no header of src/"
  "src/platform/clock.cpp|platform/waits.h|cycle: platform/clock platform/waits"
  "src/platform/posix/terminal_device.cpp|platform/console.h|cycle: platform/console platform/terminal_device"
  "src/platform/win32/system/terminal_device.cpp|platform/console.h|cycle: platform/console platform/terminal_device"
  "src/platform/win32/system/wide_text.h|platform/win32/system/command_line.h|cycle: platform/win32/system/command_line platform/win32/system/wide_text"
  "src/platform/win32/win32_keys.h|platform/win32/win32_display.h|cycle: platform/win32/win32_display platform/win32/win32_keys"
  "src/config/settings.h|config/settings_report.h|cycle: config/settings config/settings_report"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$c"
  rm -rf "$work/tree"
  mkdir "$work/tree"
  cp -r "$tree/src" "$work/tree/"
  [ -f "$work/tree/$file" ] || fail "no $file to plant an include in"
  sed -i "1i #include \"$include\"" "$work/tree/$file"
  rc=0
  "$check" "$work/tree" >"$work/out" 2>&1 || rc=$?
  [ "$rc" -eq 1 ] || { cat "$work/out" >&2; fail "$file including $include: exit code $rc, not 1"; }
  if [[ $expected == cycle:* ]]; then
    found=$(grep '^cycle: ' "$work/out" || true)
    for unit in ${expected#cycle:}; do
      found=$(grep -E -- "(^cycle: | )$unit( |$)" <<<"$found" || true)
    done
  else
    found=$(grep -F -- "$expected" "$work/out" || true)
  fi
  [ -n "$found" ] || { cat "$work/out" >&2; fail "$file including $include: no line '$expected'"; }
done
echo "check_layers: passes on the tree, and fails on each of ${#cases[@]} planted faults"
