#!/usr/bin/env bash
# Shoots the ball window with the menu's top page and the pages four of its rows lead to, into FOLDER/NAME.png.
# Arguments: the path of swishbox.exe, FOLDER, the game's scale (1, 1.25, 1.5, ...). Needs DISPLAY and WINEPREFIX.
set -euo pipefail
exe=$(realpath "$1")
folder=$2
quarters=$(awk -v s="$3" 'BEGIN { printf "%d", s * 4 + 0.5 }')
# A length of game pixels on the screen: the scaled length rounded half up, as the game's edges are.
dev() { echo $(( ($1 * quarters + 2) / 4 )); }
mkdir -p "$folder"
run_dir=$(mktemp -d)
game_pid=
trap '[[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null; rm -rf "$run_dir"' EXIT

# The screen at the failure is kept beside the test for a look.
fail() {
  import -window root "$PWD/menu_pages_failure.png" 2>/dev/null || true
  echo "menu pages: $* (screen in $PWD/menu_pages_failure.png)" >&2
  exit 1
}

ball_window() { { xdotool search --onlyvisible --name '^Swishbox$' || true; } | head -n1; }

press() { xdotool windowfocus --sync "$(ball_window)" key "$1"; }

# "width height left top" of the ball window on the screen; zeros before it is made.
geometry() {
  local window
  window=$(ball_window)
  [[ -n $window ]] || { echo 0 0 0 0; return; }
  xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h, x, y }'
}

# Waits until the ball window is between NARROWEST and WIDEST pixels wide and stands in the same place with the same
# picture twice in a row, 250 ms apart, and leaves that picture in file $3.
settled_shot() {
  local narrowest=$1 widest=$2 out=$3 last="$run_dir/last.png" w h x y place last_place=
  rm -f "$last"
  for _ in $(seq 40); do
    read -r w h x y < <(geometry)
    place="$w $h $x $y"
    if (( w >= narrowest && w <= widest )); then
      import -window root png:- | convert png:- -crop "${w}x${h}+${x}+${y}" +repage "$out"
      if [[ $place == "$last_place" ]] && compare -metric AE "$out" "$last" null: 2>/dev/null; then return 0; fi
      cp "$out" "$last"
    fi
    last_place=$place
    sleep 0.25
  done
  fail "the ball window never settled at a width of $narrowest to $widest pixels (last: ${w}x${h})"
}

start_game() {
  (cd "$run_dir" && exec wine "$exe" >/dev/null 2>&1) &
  game_pid=$!
  settled_shot 400 100000 "$run_dir/title.png"
  press Escape
}

finish_game() {
  wait "$game_pid" || fail "swishbox.exe ended with code $?"
  game_pid=
}

# A first start from the title writes the options, which then have the game play over the live desktop (shot
# zone, picture and frozen backdrop off), so that the ball window is the ball's size.
options="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Swishbox/Options.dat"
start_game
press Escape
finish_game
[[ -f "$options" ]] || fail "no options file at $options"
printf '000000000000000' | dd of="$options" bs=1 seek=123 conv=notrunc status=none

# The ball's window is its 51 pixels at the scale when it rests (45 to 60 allow for its flight), a page's at least 160.
ball_width="$(dev 45) $(dev 60)"
page_width="$(dev 71) 100000"
# The top page, and the pages of its rows GAMES, OPTIONS, INTERNET and HELP (the fourth, HIGH SCORES, twinkles and
# never stands still); only the top page goes back to play, so each page has a game of its own, closed as another
# program closes it.
for page in games:0 options:1 internet:2 help:4; do
  start_game
  settled_shot $ball_width "$run_dir/ball.png"
  read -r w h x y < <(geometry)
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
  settled_shot $page_width "$folder/top.png"
  read -r w h x y < <(geometry)
  xdotool mousemove $((x + $(dev 27))) $((y + $(dev $((28 + 40 * ${page#*:}))))) click 1
  sleep 1
  settled_shot $page_width "$folder/${page%:*}.png"
  wine taskkill /im swishbox.exe >/dev/null 2>&1 || fail "taskkill found no swishbox.exe"
  finish_game
done
