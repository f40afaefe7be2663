#!/usr/bin/env bash
# pelmorix-saver --settings [OPTIONS] prints the settings a run would use, exactly as
# pelmorix-record --settings prints those of a file: each setting's option, at the low and the
# high end of its range, beyond them, and far beyond them in 16 bits, replaces just that value of
# the file and is clamped as the file's values are. A bad file gives the show's messages.
source "$(dirname "$0")/../saver_lib.bash"
saver_init "$@"
base=(12 60 60 80 6 18 6 5 5 15 10 2 4 1)
write_saver_config "$T_WORK/base.cfg" "${base[@]}"

# settings_of PROGRAM ARGS...: PROGRAM --settings ARGS into $T_WORK/stdout; fails unless it
# succeeds quietly.
settings_of() {
  local program=$1 rc=0
  shift
  env -u DISPLAY "$program" --settings "$@" >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null || rc=$?
  [ "$rc" -eq 0 ] && [ ! -s "$T_WORK/stderr" ] ||
    fail "$(basename "$program") --settings $*: exit code $rc, $(head -c 300 "$T_WORK/stderr")"
}

# The options and ranges as --help gives them, in the file's order.
"$T_SAVER" --help >"$T_WORK/help"
mapfile -t lines < <(sed -n 's/^  --\([a-z-]*\) N  *\(-*[0-9]*\)\.\.\([0-9]*\) .*/\1 \2 \3/p' "$T_WORK/help")
[ "${#lines[@]}" -eq 14 ] || fail "--help lists ${#lines[@]} settings' options, not 14"

settings_of "$T_RECORD" --config "$T_WORK/base.cfg"
mapfile -t names < <(sed -n '1,14s/ .*//p' "$T_WORK/stdout")

n=0
for line in "${lines[@]}"; do
  read -r option low high <<<"$line"
  name=${names[n]}
  n=$((n + 1))
  # value given, value used: the ends, past them, and in 16 bits as the file keeps values.
  for pair in "$low $low" "$high $high" "$((low - 1)) $low" "$((high + 1)) $high" \
    "$((65536 + high)) $high" "$((65536 + low)) $low" "-32768 $low" "32767 $high" \
    "\$$(printf '%X' "$high") $high" "+$low $low"; do
    read -r given used <<<"$pair"
    settings_of "$T_SAVER" --config "$T_WORK/base.cfg" "--$option" "$given"
    cp "$T_WORK/stdout" "$T_WORK/saver"
    [ "$(sed -n "${n}p" "$T_WORK/saver")" = "$name $used" ] ||
      fail "--$option $given: line $n is '$(sed -n "${n}p" "$T_WORK/saver")', expected '$name $used'"
    # The same as the file with that value in its place, odds included.
    values=("${base[@]}")
    values[n - 1]=$given
    write_saver_config "$T_WORK/given.cfg" "${values[@]}"
    settings_of "$T_RECORD" --config "$T_WORK/given.cfg"
    cmp -s "$T_WORK/saver" "$T_WORK/stdout" ||
      fail "--$option $given: $(tr '\n' ' ' <"$T_WORK/saver") differs from the file's $(tr '\n' ' ' <"$T_WORK/stdout")"
  done
done

# All fourteen at once, one dash or two and '=', over the file beside the program.
cp "$T_SAVER" "$T_WORK/app/pelmorix-saver"
cp "$T_WORK/base.cfg" "$T_WORK/app/pelmorix.cfg"
args=() expected=()
n=0
for line in "${lines[@]}"; do
  read -r option low high <<<"$line"
  n=$((n + 1))
  if [ $((n % 2)) -eq 0 ]; then
    args+=("-$option=$high") expected+=("$high")
  else
    args+=("--$option" "$low") expected+=("$low")
  fi
done
(cd "$T_WORK/cwd" && XDG_CONFIG_HOME="$T_WORK/none" settings_of ../app/pelmorix-saver "${args[@]}")
write_saver_config "$T_WORK/expected.cfg" "${expected[@]}"
cp "$T_WORK/stdout" "$T_WORK/saver"
settings_of "$T_RECORD" --config "$T_WORK/expected.cfg"
cmp -s "$T_WORK/saver" "$T_WORK/stdout" || fail "all fourteen options: $(tr '\n' ' ' <"$T_WORK/saver")"

# A file that cannot be used: the show's message and code, on standard error, nothing printed.
T_RC=0
"$T_SAVER" --settings --config "$T_WORK/missing.cfg" --shell-count 5 >"$T_WORK/stdout" \
  2>"$T_WORK/stderr" || T_RC=$?
[ "$T_RC" -eq 1 ] && [ ! -s "$T_WORK/stdout" ] &&
  [ "$(cat "$T_WORK/stderr")" = "Cannot read Config file."$'\n'"pelmorix-saver: cannot read $T_WORK/missing.cfg: there is no such file" ] ||
  fail "--settings with a missing file: exit code $T_RC, '$(cat "$T_WORK/stderr")'"
printf '%s\r\n' 12 6x0 >"$T_WORK/malformed.cfg"
T_RC=0
"$T_SAVER" --settings --config "$T_WORK/malformed.cfg" >"$T_WORK/stdout" 2>"$T_WORK/stderr" || T_RC=$?
[ "$T_RC" -eq 106 ] && [ ! -s "$T_WORK/stdout" ] && grep -qx 'Runtime error 106 at 0001:0004\.' "$T_WORK/stderr" ||
  fail "--settings with a malformed file: exit code $T_RC, '$(cat "$T_WORK/stderr")'"
echo PASS
