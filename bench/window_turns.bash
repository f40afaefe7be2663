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

# measure_turn I RUN PID OTHER_PID...: after 3 s, the time on a CPU of PID and of each other
# process over $seconds, in % of a core, as the line "I RUN PID% OTHER%..." added to
# $work/results (and shown on standard error).
measure_turn() {
  local i=$1 run=$2 p k t0 t1 line
  shift 2
  local before=() after=()
  sleep 3
  t0=$(now_ns)
  for p in "$@"; do before+=("$(run_ns "$p")"); done
  sleep "$seconds"
  t1=$(now_ns)
  for p in "$@"; do after+=("$(run_ns "$p")"); done
  line="$i $run"
  for ((k = 0; k < $#; k++)); do
    line+=$(awk -v d="$((after[k] - before[k]))" -v t="$((t1 - t0))" 'BEGIN { printf " %.3f", 100 * d / t }')
  done
  echo "$line" | tee -a "$work/results" >&2
}

# report_turns COLUMN...: for each program of names (entry 0 the floor), the median (least..most)
# of each column of $work/results, named COLUMN, of their sum ("together"), and of each turn's sum
# to the floor's in the same round ("to the floor").
report_turns() {
  local i columns
  columns=$(IFS='|' && echo "$*")
  for ((i = 0; i < ${#names[@]}; i++)); do
    awk -v i="$i" -v name="${names[$i]}" -v columns="$columns" '
      function median(a, n,   j, k, t) {
        for (j = 1; j <= n; j++) for (k = j + 1; k <= n; k++) if (a[k] < a[j]) { t = a[j]; a[j] = a[k]; a[k] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
      }
      function field(title, a, n) {
        return sprintf("%s %.2f (%.2f..%.2f)", title, median(a, n), a[1], a[n])
      }
      BEGIN { m = split(columns, title, "|") }
      { sum = 0; for (c = 1; c <= m; c++) sum += $(c + 2) }
      $1 == 0 { floor[$2] = sum }
      $1 == i { n++; for (c = 1; c <= m; c++) v[c, n] = $(c + 2); s[n] = sum; q[n] = sum / floor[$2] }
      END {
        line = name ":"
        for (c = 1; c <= m; c++) {
          delete a
          for (k = 1; k <= n; k++) a[k] = v[c, k]
          line = line (c == 1 ? " " : "  ") field(title[c], a, n)
        }
        print line "  " field("together", s, n) "  " field("to the floor", q, n)
      }' "$work/results"
  done
}
