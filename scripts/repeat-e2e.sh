#!/usr/bin/env bash
# Runs the end-to-end suites round after round to show whether they hold on
# this machine: the Linux runs, the Windows runs under Wine and the browser
# cases in the chosen engines, N rounds with the machine otherwise idle, then
# N more with every core this process may use kept busy by stress-ng. Prints
# each failure by its ctest name as it happens, and at the end the failures
# by case and a summary per phase. Not part of CI: it takes long and proves
# nothing a single green run would not, unless it is run many times.
#
# Usage: scripts/repeat-e2e.sh   (make test-repeat builds first)
# Environment:
#   N        rounds per phase (default 8)
#   SUITES   which suites: any of linux windows web (default all three)
#   ENGINES  the browser engines: any of chromium firefox webkit (default chromium)
#   PHASES   idle, loaded or both (default "idle loaded")
#   REPEAT_LOG  folder for each run's output (default build/repeat/<time>)
# Run it under `taskset -c 0,1` for two cores: the hog takes the same cores.
# Exit status 0 when no case failed in any round.
set -uo pipefail
cd "$(dirname "$0")/.."

rounds=${N:-8}
suites=${SUITES:-linux windows web}
engines=${ENGINES:-chromium}
phases=${PHASES:-idle loaded}
log=${REPEAT_LOG:-build/repeat/$(date -u +%Y%m%dT%H%M%SZ)}
mkdir -p "$log"
cores=$(nproc)   # the cores this process may run on (taskset narrows it)

declare -A failed_count=()   # "phase case" -> failures
declare -A phase_failures=() phase_seconds=() phase_runs=()
hog_pid=

stop_hog() {
  [[ -n $hog_pid ]] || return 0
  kill -TERM "$hog_pid" 2>/dev/null
  wait "$hog_pid" 2>/dev/null
  hog_pid=
}
trap 'stop_hog' EXIT
trap 'stop_hog; exit 130' INT TERM

note_failure() {  # phase case
  failed_count["$1 $2"]=$(( ${failed_count["$1 $2"]:-0} + 1 ))
  phase_failures[$1]=$(( ${phase_failures[$1]:-0} + 1 ))
  echo "  FAILED: $2"
}

# ctest's result lines name each case; anything but passed or skipped is a
# failure (failed, timeout, exception, not run).
failures_in_ctest_output() {
  sed -n -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .*\*\*\*(Failed|Timeout|Exception|Not Run).*/\1/p' "$1"
}

# One ctest run; a run that ended without naming a failing case (its
# session did not start, say) counts as a failure of the suite itself.
run_ctest() {  # phase name output command...
  local phase=$1 name=$2 out=$3
  shift 3
  "$@" >"$out" 2>&1
  local status=$? cases
  cases=$(failures_in_ctest_output "$out")
  for c in $cases; do note_failure "$phase" "$c"; done
  if ((status != 0)) && [[ -z $cases ]]; then note_failure "$phase" "$name (status $status, see $out)"; fi
}

# The browser cases outside Chromium are not ctest tests of this build
# (KELVO_WEB_ENGINES): each runs on its own, named as ctest would name it.
run_engine_cases() {  # phase engine output-prefix
  local phase=$1 engine=$2 prefix=$3 wrapper=() c status
  [[ $engine == webkit ]] && wrapper=(bash scripts/e2e-session.sh --timeout 170 --)
  for c in $(node tests/e2e/web/run.mjs --list); do
    "${wrapper[@]}" timeout 180 node tests/e2e/web/run.mjs --engine "$engine" --case "$c" --site build/web \
      --artifacts build/web-artifacts >"$prefix.$c.log" 2>&1
    status=$?
    ((status == 0 || status == 77)) || note_failure "$phase" "e2e.web.$engine.$c"
  done
}

one_round() {  # phase round
  local phase=$1 round=$2 dir="$log/$1-$2" engine
  mkdir -p "$dir"
  for suite in $suites; do
    case $suite in
      linux) run_ctest "$phase" e2e.linux "$dir/linux.log" ctest --preset default -R '^e2e\.linux\.' ;;
      # Not through the mingw preset: its second and third tries would hide
      # the failures looked for here.
      windows) run_ctest "$phase" e2e.windows "$dir/windows.log" \
                 bash scripts/wine-session.sh ctest --test-dir build/mingw --output-on-failure --timeout 300 \
                   -R '^e2e\.windows\.' ;;
      web)
        for engine in $engines; do
          if [[ $engine == chromium ]]; then
            run_ctest "$phase" e2e.web.chromium "$dir/web-chromium.log" ctest --preset web -R '^e2e\.web\.chromium\.'
          else
            run_engine_cases "$phase" "$engine" "$dir/web-$engine"
          fi
        done ;;
      *) echo "unknown suite: $suite" >&2; exit 2 ;;
    esac
  done
}

for phase in $phases; do
  case $phase in
    idle) ;;
    loaded)
      command -v stress-ng >/dev/null || { echo "stress-ng is not installed (scripts/repeat-packages.txt)" >&2; exit 2; }
      stress-ng --cpu "$cores" --cpu-method all --quiet >"$log/stress-ng.log" 2>&1 &
      hog_pid=$! ;;
    *) echo "unknown phase: $phase" >&2; exit 2 ;;
  esac
  start=$SECONDS
  for ((round = 1; round <= rounds; round++)); do
    echo "== $phase, round $round of $rounds, $cores cores ($(date -u +%H:%M:%S) UTC)"
    one_round "$phase" "$round"
    phase_runs[$phase]=$round
  done
  phase_seconds[$phase]=$((SECONDS - start))
  stop_hog
done

echo
echo "== failures by case (runs failed of $rounds)"
total=0
for key in "${!failed_count[@]}"; do echo "$key: ${failed_count[$key]}"; done | sort
for phase in $phases; do
  f=${phase_failures[$phase]:-0}
  total=$((total + f))
  secs=${phase_seconds[$phase]:-0}
  printf '== %s: %d rounds of %s (engines: %s) on %d cores, %d failures, %dm%02ds (%ds a round)\n' \
    "$phase" "${phase_runs[$phase]:-0}" "$suites" "$engines" "$cores" "$f" $((secs / 60)) $((secs % 60)) \
    $((secs / (${phase_runs[$phase]:-1} > 0 ? ${phase_runs[$phase]:-1} : 1)))
done
echo "== output of each run: $log"
((total == 0))
