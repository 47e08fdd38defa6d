#!/usr/bin/env bash
# Runs the benchmark for a second a window and checks that it ended with 0 and printed every row it should.
# Usage: smoke_run.bash BENCH_SCRIPT BUILD_DIR
set -uo pipefail
table=$(bash "$1" "$2" 1 1)
status=$?
[[ $status -eq 0 ]] || { echo "smoke: the benchmark ended with $status" >&2; exit 1; }
missing=0
for phase in "" "full screen, " "picom, " "3840 × 2160, " "3840 × 2160, full screen, "; do
  states=("ball at rest" "ball thrown again and again" "ball in free flight" "after play")
  [[ -z $phase || $phase == "full screen, " ]] && states+=("ball dragged in circles")
  [[ -z $phase ]] && states+=("menu" "hidden")
  for state in "${states[@]}"; do
    grep -q "^| $phase$state[ |(]" <<<"$table" || { echo "smoke: no row for '$phase$state'" >&2; missing=1; }
  done
done
grep -q '^| start | exec to the title' <<<"$table" || { echo "smoke: no start row" >&2; missing=1; }
[[ $missing -eq 0 ]] && echo "smoke: every row printed"
exit "$missing"
