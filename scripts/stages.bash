# Sourced, not run, by the test scripts: how many jobs run at a time, and the time each stage takes.
#
# Builds and the tests that compute take one job a core. Tests on an X server mostly wait on the server, the window
# manager or the game (a 2-core run of them two at a time keeps its cores a tenth busy): four of them run on each core.
# The tests that run a whole desktop session take more: one "desktop" each, of as many as there are cores
# (tests/x11/CMakeLists.txt); `desktops BUILD_DIR` writes the resource spec file that says so and prints its path.
# Under Wine, a test on a desktop of its own starts an X server, Wine's services and often a window manager, and a
# run of them two at a time keeps 2 cores a third busy: two of them run on each core.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
waiting_jobs=$((jobs * 4))
wine_jobs=$((jobs * 2))
desktops() {
  local file
  file=$(cd "$1" && pwd)/desktops.json
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"desktops": [{"id": "0", "slots": %d}]}]}\n' "$jobs" >"$file"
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
