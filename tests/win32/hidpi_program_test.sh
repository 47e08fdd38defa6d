#!/usr/bin/env bash
# The program test on a 3840 x 2160 screen whose desktop is set to 200 % (192 dpi), as Windows is on such a screen:
# the game must play at scale 2. The test run's prefix is copied, so that its own Wine server and screen carry the
# setting and no other test sees it.
# Arguments: those of program_test.sh, then the path of the desktop keeper. Needs WINEPREFIX.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/../../scripts/xvfb.bash"
: "${WINEPREFIX:?a Wine prefix is needed}"
keeper=$(realpath "$4")

prefix=$(mktemp -d)
cp -a "$WINEPREFIX/." "$prefix"
export WINEPREFIX=$prefix
start_xvfb 3840x2160x24 -wr
stop_all() {
  wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$prefix"
}
trap stop_all EXIT

# As scripts/test-windows does for the run's prefix: helpers quiet, the desktop held open by one quiet program.
wineserver -p >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
wine "$keeper" >/dev/null 2>&1 &
wine "$keeper" --ready >/dev/null 2>&1
PROGRAM_TEST_SCALE=2 bash "$here/program_test.sh" "$1" "$2" "$3"
