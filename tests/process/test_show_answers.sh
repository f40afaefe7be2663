#!/usr/bin/env bash
# The show's own answers: --help prints what the show is, its keys, the files it looks for (the
# user's, then the one beside the program) and its manual, and --version the version, each with
# exit code 0 and no window (there is no display here: a show would say it has no screen); a
# standard output that cannot take the answer is told as the recorder tells it, with exit code 3;
# any other argument is ignored, so the show starts as without one.
source "$(dirname "$0")/../lib.bash"
test_init "$@"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER WAYLAND_SOCKET XDG_RUNTIME_DIR
export XDG_CONFIG_HOME=$T_WORK/home
version=$("$T_RECORD" --version | sed -n 's/^pelmorix-record (Pelmorix) //p')
[ -n "$version" ] || fail "no version from the recorder"

# answer ARGS...: the show on ARGS from cwd/, to its end; standard output and error into files,
# the exit code into T_RC.
answer() {
  T_RC=0
  (cd "$T_WORK/cwd" && exec timeout -k 5 20 ../app/pelmorix "$@") \
    >"$T_WORK/stdout" 2>"$T_WORK/stderr" </dev/null || T_RC=$?
}
expect_answer() {
  [ "$T_RC" -eq 0 ] || fail "$1: exit code $T_RC"
  [ ! -s "$T_WORK/stderr" ] || fail "$1: standard error: $(cat "$T_WORK/stderr")"
}

for args in --help "--bogus --help --version"; do
  # shellcheck disable=SC2086
  answer $args
  expect_answer "$args"
  help=$(cat "$T_WORK/stdout")
  [ "$(head -n1 <<<"$help")" = "usage: pelmorix [--help] [--version]" ] || fail "$args: $help"
  # The files in the order they are looked for: the user's, then the one beside the program.
  [ "$(grep '^  /' <<<"$help")" = "  $T_WORK/home/pelmorix/pelmorix.cfg"$'\n'"  $T_WORK/app/pelmorix.cfg" ] ||
    fail "$args: not the files looked for: $help"
  grep -qxF "The manual: pelmorix(6)." <<<"$help" || fail "$args: no manual in: $help"
  grep -q 'Q, q and Esc end the show' <<<"$help" || fail "$args: no keys in: $help"
done
for args in --version "--version --help" "-x --version"; do
  # shellcheck disable=SC2086
  answer $args
  expect_answer "$args"
  [ "$(cat "$T_WORK/stdout")" = "pelmorix (Pelmorix) $version" ] || fail "$args: $(cat "$T_WORK/stdout")"
done

# A full or a closed standard output.
for args in --help --version; do
  T_RC=0
  (cd "$T_WORK/cwd" && exec ../app/pelmorix "$args") >/dev/full 2>"$T_WORK/stderr" || T_RC=$?
  [ "$T_RC" -eq 3 ] && [ "$(cat "$T_WORK/stderr")" = "pelmorix: cannot write standard output: No space left on device" ] ||
    fail "$args >/dev/full: exit code $T_RC, $(cat "$T_WORK/stderr")"
  T_RC=0
  (cd "$T_WORK/cwd" && exec ../app/pelmorix "$args") >&- 2>"$T_WORK/stderr" || T_RC=$?
  [ "$T_RC" -eq 3 ] && [ "$(cat "$T_WORK/stderr")" = "pelmorix: cannot write standard output: it is closed" ] ||
    fail "$args >&-: exit code $T_RC, $(cat "$T_WORK/stderr")"
done

# Other arguments change nothing: the show starts, here without a screen.
for args in "" "--bogus" "-h" "--help=yes" "--settings"; do
  # shellcheck disable=SC2086
  answer $args
  expect_end 1 'You must have a VGA to run this program' "'$args'"
done
echo PASS
