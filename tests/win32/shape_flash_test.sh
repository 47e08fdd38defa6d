#!/usr/bin/env bash
# Why the ball's window shows white edges under a window manager: Wine cuts a colour-keyed window's X window to the
# shape of its drawn pixels, the window manager copies that shape onto its frame a moment later, and in between the
# frame's white shows where the old shape was and the new one is not. The shifting disc's window sampled every ~30 ms
# from the root: a disc that stays at its window's corner, as a window moved and grown every frame, never shows
# white; one that moves inside its window, as the ball does inside the rectangle it covers, does under openbox
# (counted, not required: that part is Wine's and the manager's) and never without a manager.
# Arguments: the path of the shifting disc program. Needs DISPLAY and WINEPREFIX; WM names the manager on DISPLAY.
set -euo pipefail
program=$(realpath "$1")
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
xsetroot -solid '#2050a0'

# Frames of the five seconds' flight that hold pure white anywhere on the screen.
white_frames() {
  local count=0 pid
  rm -f "$frames"/*
  wine "$program" "$@" >/dev/null 2>&1 &
  pid=$!
  sleep 1.5
  for i in $(seq 60); do import -window root "$frames/$i.miff"; done
  wait "$pid" || { echo "shape flash test: the shifting disc program failed" >&2; exit 1; }
  for frame in "$frames"/*.miff; do
    [[ $(convert "$frame" -fill black +opaque white -format '%[fx:mean > 0]' info:) == 0 ]] || count=$((count + 1))
  done
  echo "$count"
}

still=$(white_frames still)
shifting=$(white_frames shift)
echo "shape flash test (${WM:-no manager}): white in $still of 60 frames with the disc still in its window, $shifting with it shifting"
(( still == 0 )) || { echo "shape flash test: a window moved and grown without a change of shape showed white" >&2; exit 1; }
[[ ${WM:-none} != none ]] || (( shifting == 0 )) ||
  { echo "shape flash test: without a window manager a changing shape showed white" >&2; exit 1; }
