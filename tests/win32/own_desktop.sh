#!/usr/bin/env bash
# Runs a command under Wine on a desktop of its own: a copy of the test run's prefix with the desktop set to DPI dots
# per inch (Windows sets 144 at 150 %, 192 at 200 %), a private Xvfb of SCREEN (WIDTHxHEIGHT) and, with WM openbox,
# a window manager on it. No other test sees the setting, the screen or the manager.
# Arguments: DPI SCREEN WM (none or openbox) KEEPER (the desktop keeper's path) COMMAND... Needs WINEPREFIX.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/../../scripts/xvfb.bash"
: "${WINEPREFIX:?a Wine prefix is needed}"
dpi=$1 screen=$2 wm=$3 keeper=$(realpath "$4")
shift 4

prefix=$(mktemp -d)
# The tests running beside this one change the shared prefix while it is copied (the game's data files come and go,
# and their folders with them), and none of their files is this test's: those are left out, and tar's word that a
# folder changed as it was read (its status 1) is no failure.
{
  tar -C "$WINEPREFIX" --warning=no-file-changed --warning=no-file-removed --exclude=./drive_c/Options.dat \
    --exclude=./drive_c/Serocs.dat --exclude='./drive_c/users/*/AppData/Roaming/Swishbox' -cf - . || [[ $? -eq 1 ]]
} | tar -C "$prefix" -xf -
export WINEPREFIX=$prefix
start_xvfb "${screen}x24" -wr
wm_pid=
stop_all() {
  wineserver -k >/dev/null 2>&1 || true
  for pid in $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$prefix"
}
trap stop_all EXIT

if [[ $wm == openbox ]]; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  # The manager is up once it names its check window on the root.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox did not start" >&2; exit 1; }
fi

# As scripts/test-windows does for the run's prefix: helpers quiet, the desktop held open by one quiet program.
wineserver -p >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
wine "$keeper" >/dev/null 2>&1 &
wine "$keeper" --ready >/dev/null 2>&1
"$@"
