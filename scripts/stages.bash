# Sourced, not run, by the test scripts: how many jobs run at a time, and the time each stage takes.
#
# Builds and the tests that compute take one job a core. Tests on an X server mostly wait on the server, the window
# manager or the game (a 2-core run of them two at a time keeps its cores a tenth busy): four of them run on each core.
# The tests that run a whole desktop session take more: one "desktop" each, of as many as there are cores
# (tests/x11/CMakeLists.txt); `desktops BUILD_DIR` writes the resource spec file that says so and prints its path.
# Under Wine, a test on a desktop of its own starts an X server, Wine's services and often a window manager, and a
# run of them two at a time keeps 2 cores a third busy: two of them run on each core.
# Each is capped: on a large machine sixty tests at once load it until compositors drawing on the CPU drop input
# and frames (seen with weston and mutter at a load of 24 on 15 cores), which no test should have to wait out.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
at_most() { echo $(($1 < $2 ? $1 : $2)); }
waiting_jobs=$(at_most $((jobs * 4)) 16)
wine_jobs=$(at_most $((jobs * 2)) 16)
desktop_slots=$(at_most "$jobs" 4)
desktops() {
  local file
  file=$(cd "$1" && pwd)/desktops.json
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"desktops": [{"id": "0", "slots": %d}]}]}\n' "$desktop_slots" >"$file"
  echo "$file"
}

# `stage NAME` ends the stage before it, if any, and begins NAME; `stage_done` ends the last one. Each end prints the
# time of day and how long the stage took, and adds "SECONDS NAME" to $SWISHBOX_STAGE_LOG when that is set.
stage_name=
stage_start=
stage() {
  stage_done
  stage_name=$1
  stage_start=$SECONDS
  echo "$(basename "$0"): $(date -u +%T) $stage_name"
}

stage_done() {
  [[ -n $stage_name ]] || return 0
  local took=$((SECONDS - stage_start))
  echo "$(basename "$0"): $(date -u +%T) $stage_name took $(minutes_and_seconds "$took")"
  [[ -z ${SWISHBOX_STAGE_LOG:-} ]] || printf '%s %s\n' "$took" "$stage_name" >>"$SWISHBOX_STAGE_LOG"
  stage_name=
}

minutes_and_seconds() {
  printf '%d min %02d s' $(($1 / 60)) $(($1 % 60))
}
