# The harness shared by bench_busy_window.sh and bench_wine_window.sh: their options, the programs
# set out for their turns, the CPU time of a process, and the screen for each scale. Sourced, with
# $here set (and $work before set_out_programs).

# read_turn_options PROGRAMS ARG...: -s SECONDS, -r RUNS, -c CONFIG and -k SCALES into seconds,
# runs, config and scales, with their defaults; at least one program must follow them (PROGRAMS
# names them in the usage line). The caller then shifts $((OPTIND - 1)).
read_turn_options() {
  local programs=$1 opt
  shift
  seconds=10 runs=3 config="$here/../pelmorix.cfg" scales=2
  OPTIND=1
  while getopts "s:r:c:k:" opt; do
    case $opt in
      s) seconds=$OPTARG ;;
      r) runs=$OPTARG ;;
      c) config=$OPTARG ;;
      k) scales=$OPTARG ;;
      *) exit 2 ;;
    esac
  done
  [ $# -ge "$OPTIND" ] || {
    echo "usage: $0 [-s SECONDS] [-r RUNS] [-c CONFIG] [-k SCALES] $programs" >&2
    exit 2
  }
}

# set_out_programs FILE_NAME PROGRAM...: each program in a directory of its own, $work/1, $work/2
# and so on, as FILE_NAME beside the configuration $config; their names after the floor's in names.
set_out_programs() {
  local file=$1 i
  shift
  for ((i = 1; i <= $#; i++)); do
    mkdir "$work/$i"
    cp "$(realpath "${!i}")" "$work/$i/$file"
    cp "$config" "$work/$i/pelmorix.cfg"
    names+=("${!i}")
  done
}

# run_ns PID: nanoseconds on a CPU of all the process's threads.
run_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
now_ns() { date +%s%N; }

# screen_of_scale SCALE: the Xvfb screen on which the window opens at that scale.
screen_of_scale() {
  case $1 in
    1) echo 1000x800x24 ;;
    2) echo 1600x1200x24 ;;
    3) echo 2400x1800x24 ;;
    4) echo 3200x2400x24 ;;
    *) echo "scales are 1 to 4" >&2 && return 2 ;;
  esac
}
