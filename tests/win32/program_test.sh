#!/usr/bin/env bash
# swishbox.exe under Wine on the test X server: title, a second start, the ball over the desktop without a box, out of
# the way of a full-screen program, menu, quit, the ends other programs and the session bring, damaged pictures, and
# a change of the monitor's DPI.
# Arguments: the paths of swishbox.exe, of the session ender, of the full-screen program and of the DPI changer.
# Needs DISPLAY and WINEPREFIX (scripts/test-windows sets both). With PROGRAM_TEST_SCALE set to a scale above 1 (1.25,
# 1.5, 2, ...) the desktop is set to it: every size checked grows with it, and at the end the player's
# SWISHBOX_SCALE=1 brings back the screen's own pixels, with the same picture. PROGRAM_TEST_DPI names a desktop's DPI
# that is not the scale's 96 dpi per step.
set -euo pipefail
exe=$(realpath "$1")
end_session=$(realpath "$2")
full_screen=$(realpath "$3")
dpi_change=$(realpath "$4")
: "${DISPLAY:?an X server is needed}" "${WINEPREFIX:?a Wine prefix is needed}"
desktop_scale=${PROGRAM_TEST_SCALE:-1}
# The scale in quarters, for the shell's whole numbers: 4 is 1, 6 is 1.5.
quarters=$(awk -v s="$desktop_scale" 'BEGIN { printf "%d", s * 4 + 0.5 }')
desktop_quarters=$quarters
# A length of game pixels on the screen: the scaled length rounded half up, as the game's edges are.
dev() { echo $(( ($1 * quarters + 2) / 4 )); }

desktop='#ffffff'   # Xvfb -wr
data="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Swishbox"
options="$data/Options.dat"
run_dir=$(mktemp -d)
game_pid=
trap '[[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null; rm -rf "$run_dir"' EXIT

# The screen at the failure is kept beside the test for a look.
fail() {
  import -window root "$PWD/program_test_failure.png" 2>/dev/null || true
  echo "program test: $* (screen in $PWD/program_test_failure.png)" >&2
  exit 1
}

# "width height left top fraction" of the pixels that are not the desktop inside the screen area WxH+X+Y;
# fraction is the share of the bounding box they fill, 0 when there are none.
covered() {
  local stats
  stats=$(import -window root png:- | convert png:- -crop "$1" +repage -fill black -opaque "$desktop" \
    -fill white +opaque black -trim -format '%w %h %X %Y %[fx:mean]' info: 2>/dev/null)
  # Trimming away everything leaves a 1 x 1 picture placed at -1, -1.
  if [[ "$stats" == "1 1 -1 -1 "* ]]; then echo "0 0 0 0 0"; else echo "$stats"; fi
}

# Polls `covered` until the named check accepts it, and with `settled` accepts the same twice in a row (the
# picture has stopped moving); 40 tries.
appears() {
  local area=$1 check=$2 last= now
  for _ in $(seq 40); do
    now=$(covered "$area")
    if "$check" $now && [[ -z "${SETTLED:-}" || "$now" == "$last" ]]; then echo "$now"; return 0; fi
    last=$now
    sleep 0.25
  done
  fail "the screen in $area never showed what $check waits for (last: $now)"
}
settled() { SETTLED=1 appears "$@"; }

# The checks take the four numbers of `covered` (signs and all) and its fraction.
# The title picture, 546 x 181 game pixels, in the middle of the screen and nothing else.
title_alone() {
  local middle=$(( $3 + $1 / 2 ))
  (( $1 >= $(dev 400) && $1 <= $(dev 546) && $2 >= $(dev 100) && $2 <= $(dev 181) &&
     middle > screen_width / 2 - $(dev 30) && middle < screen_width / 2 + $(dev 30) ))
}
no_title() { ! title_alone "$@"; }
ball_alone() { (( $1 >= $(dev 45) && $1 <= $(dev 60) && $2 >= $(dev 45) && $2 <= $(dev 60) )); }
menu_up() { (( $1 > $(dev 100) && $2 > $(dev 100) )) && ! title_alone "$@"; }

# The game's window as the X server has it, cut from the screen into file $1.
shoot_window() {
  local window geometry
  window=$(xdotool search --onlyvisible --name '^Swishbox$' | head -n1)
  [[ -n "$window" ]] || fail "no window called Swishbox"
  geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print w "x" h "+" x "+" y }')
  import -window root png:- | convert png:- -crop "$geometry" +repage "$1"
}

# The game started in the background, once its title stands alone over the desktop.
start_game() {
  (cd "$run_dir" && exec wine "$exe" >/dev/null 2>&1) &
  game_pid=$!
  settled "${screen_width}x${screen_height}+0+0" title_alone >/dev/null
}

# The game started and the title left, once the ball rests alone in the play area.
start_in_play() {
  start_game
  press Escape
  settled "$play_area" ball_alone >/dev/null
}

# Keys for the ball window, which holds the keyboard in play and in the menus; without a window manager
# the X focus has to be put there first.
press() {
  local window
  window=$(xdotool search --name '^Swishbox$' | head -n1)
  [[ -n "$window" ]] || fail "no window called Swishbox"
  xdotool windowfocus --sync "$window" key "$1"
}

finish_game() {
  local code=0
  wait "$game_pid" || code=$?
  game_pid=
  [[ $code == 0 ]] || fail "swishbox.exe ended with code $code"
}

# A box around the ball would stand out against the plain white desktop of `Xvfb -wr`.
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
[[ $(covered "${screen_width}x${screen_height}+0+0") == "0 0 0 0 0" ]] || fail "the desktop is not plain white"
rm -rf "$data"

# First start: the title over the desktop; a second start leaves it alone and ends with code 0; Escape leaves the
# title, Escape again quits and saves.
start_game
shoot_window "$run_dir/title.png"
# Wine hands the window's icon to the X desktop at the system's icon size, which grows with the desktop's DPI
# (PROGRAM_TEST_DPI, else the scale's).
icon_size=$((32 * ${PROGRAM_TEST_DPI:-$((24 * quarters))} / 96))
# Wine sets the icon a moment after the window shows, and a manager may name a window of its own alike: any window
# of that name within 10 s. The icons' text is read whole: `grep -q` would end the pipe early, and xprop's
# broken pipe fail it under pipefail.
has_icon() {
  local id icons
  for id in $(xdotool search --name '^Swishbox$'); do
    icons=$(xprop -id "$id" _NET_WM_ICON 2>/dev/null) || continue
    [[ $icons == *"Icon ($icon_size x $icon_size)"* ]] && return 0
  done
  return 1
}
icon_seen=
for _ in $(seq 100); do has_icon && { icon_seen=1; break; }; sleep 0.1; done
[[ -n $icon_seen ]] || fail "the window's icon comes at no size of $icon_size pixels"
second=0
(cd "$run_dir" && exec timeout 60 wine "$exe" >/dev/null 2>&1) || second=$?
[[ $second == 0 ]] || fail "a second start ended with code $second"
[[ $(xdotool search --onlyvisible --name '^Swishbox$' | wc -l) == 1 ]] || fail "a second start left more than one game"
settled "${screen_width}x${screen_height}+0+0" title_alone >/dev/null
press Escape
appears "${screen_width}x${screen_height}+0+0" no_title >/dev/null
press Escape
finish_game
[[ -f "$options" ]] || fail "no options file in $data"
[[ $(stat -c %s "$options") == 148 ]] || fail "the options file is not 148 bytes (143 and the ball)"

# Play over the live desktop: the switches of shot zone, picture and frozen backdrop off.
printf '000000000000000' | dd of="$options" bs=1 seek=123 conv=notrunc status=none
saved_before=$(stat -c %i "$options")

start_game
press Escape
# The ball is tossed from the middle and comes to rest on the floor; the net stands at the right edge.
play_area="$((screen_width - $(dev 200)))x${screen_height}+0+0"
ball=$(settled "$play_area" ball_alone)
read -r w h x y fill <<<"$ball"
awk -v f="$fill" 'BEGIN { exit !(f > 0.65 && f < 0.9) }' ||
  fail "the ball fills $fill of its square: a disc fills about 0.79, a box 1"

# Another program full screen in the foreground: the game hides as its hide key does, the net gone and the ball
# window one clear pixel (Wine stacks the newer window above ours, so the screen alone cannot tell hidden from
# covered); when the program ends, the game is back.
game_hidden() {
  local ball
  [[ -z $(xdotool search --onlyvisible --name '^Swishbox Net$' || true) ]] || return 1
  ball=$(xdotool search --name '^Swishbox$' | head -n1)
  (( $(xwininfo -id "$ball" | awk '/Width:/ { print $NF }') <= $(dev 1) ))
}
(cd "$run_dir" && exec wine "$full_screen" 5000 >/dev/null 2>&1) &
full_screen_pid=$!
for _ in $(seq 40); do
  game_hidden && break
  sleep 0.25
done
game_hidden || fail "the game stayed on the screen under a full-screen program"
wait "$full_screen_pid" || fail "the full-screen program failed"
appears "$play_area" ball_alone >/dev/null

xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
appears "${screen_width}x${screen_height}+0+0" menu_up >/dev/null
press Escape
appears "$play_area" ball_alone >/dev/null
press Escape
finish_game

[[ $(stat -c %i "$options") != "$saved_before" ]] || fail "Escape did not save the options"
[[ $(dd if="$options" bs=1 skip=123 count=15 status=none) == 000000000000000 ]] ||
  fail "the saved options lost the switches they were loaded with"
# Ended from outside, in the menu after M switched the hint panel off (the file's last field): closed by another
# program (taskkill sends WM_CLOSE), or at the end of the session (WM_QUERYENDSESSION, WM_ENDSESSION, stopped).
# Nothing of that depends on the scale, and each look at a large screen takes a second: at scale 1 only.
ends=(close session)
(( quarters == 4 )) || ends=()
for end in "${ends[@]}"; do
  printf '00001' | dd of="$options" bs=1 seek=138 conv=notrunc status=none
  start_in_play
  # The hint panel's switch repaints the ball, whose window is away for a moment (longer under a window manager).
  press m
  ball=$(settled "$play_area" ball_alone)
  read -r w h x y fill <<<"$ball"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
  appears "${screen_width}x${screen_height}+0+0" menu_up >/dev/null
  if [[ $end == close ]]; then
    wine taskkill /im swishbox.exe >/dev/null 2>&1 || fail "taskkill found no swishbox.exe"
    finish_game
  else
    wine "$end_session" >/dev/null 2>&1 || fail "the session's end was refused or found no game"
    wait "$game_pid" || true
    game_pid=
  fi
  [[ $(dd if="$options" bs=1 skip=138 count=5 status=none) == 00000 ]] ||
    fail "the end by $end lost the option changed before it"
done

# A damaged BACK.BMP where the game looks first, cut short (a broken download) or with a header that claims more
# rows than the file holds: play goes full screen over the frozen desktop, as with no picture, and nothing crashes.
# Only the picture switch on; at scale 1 only, as the ends above.
backdrop=$(dirname "$(realpath "$0")")/../../resources/game/BACK.BMP
damaged=()
(( quarters == 4 )) && damaged=(cut-short lying-height)
for damage in "${damaged[@]}"; do
  if [[ $damage == cut-short ]]; then
    head -c 300000 "$backdrop" >"$run_dir/BACK.BMP"
  else
    cp "$backdrop" "$run_dir/BACK.BMP"
    printf '\x00\x40\x00\x00' | dd of="$run_dir/BACK.BMP" bs=1 seek=22 conv=notrunc status=none   # 16384 rows
  fi
  printf '000000000100000' | dd of="$options" bs=1 seek=123 conv=notrunc status=none
  start_in_play
  press Escape
  finish_game
  rm "$run_dir/BACK.BMP"
done

# The monitor's DPI changes under the game in play, as when it moves to another monitor: the ball and the net come at
# the new scale, the ball where the new work area's floor is, and a click on the ball opens the menu. Wine itself
# tells a running program nothing when the DPI setting changes, so the changer sends what Windows sends.
if (( quarters > 4 )); then
  start_in_play
  net_width() { xwininfo -id "$(xdotool search --onlyvisible --name '^Swishbox Net$' | head -n1)" | awk '/Width:/ { print $NF }'; }
  net_before=$(net_width)
  other_dpi=$(( quarters == 5 ? 144 : 120 ))
  wine "$dpi_change" "$other_dpi" >/dev/null 2>&1 || fail "the game's windows were not both told of $other_dpi dpi"
  quarters=$((other_dpi / 24))
  play_area="$((screen_width - $(dev 200)))x${screen_height}+0+0"
  ball=$(settled "$play_area" ball_alone)
  read -r w h x y fill <<<"$ball"
  net_after=$(net_width)
  (( (net_after * desktop_quarters - net_before * quarters) ** 2 <= (desktop_quarters + quarters) ** 2 )) ||
    fail "the net window is $net_after pixels wide at $other_dpi dpi and $net_before before"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
  appears "${screen_width}x${screen_height}+0+0" menu_up >/dev/null
  press Escape
  appears "$play_area" ball_alone >/dev/null
  press Escape
  finish_game
  quarters=$desktop_quarters
  play_area="$((screen_width - $(dev 200)))x${screen_height}+0+0"
fi

# The player's setting wins over the desktop's: the title at scale 1 is the one at the desktop's scale, reduced, and
# that one is drawn again for the scale (or enlarged smoothly) rather than enlarged pixel by pixel.
if (( quarters > 4 )); then
  quarters=4
  SWISHBOX_SCALE=1 start_game
  shoot_window "$run_dir/title1.png"
  press Escape
  appears "${screen_width}x${screen_height}+0+0" no_title >/dev/null
  press Escape
  finish_game
  read -r scaled_size plain_size <<<"$(identify -format '%wx%h ' "$run_dir/title.png" "$run_dir/title1.png")"
  read -r plain_width plain_height <<<"${plain_size/x/ }"
  quarters=$desktop_quarters
  [[ "$(dev "$plain_width")x$(dev "$plain_height")" == "$scaled_size" ]] ||
    fail "the title window is $scaled_size at scale $desktop_scale and $plain_size at 1"
  # compare ends with 1 when the pictures differ at all.
  difference() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/'; }
  convert "$run_dir/title.png" -filter box -resize "$plain_size!" "$run_dir/title_reduced.png"
  convert "$run_dir/title1.png" -scale "$scaled_size!" "$run_dir/title_enlarged.png"
  reduced=$(difference "$run_dir/title_reduced.png" "$run_dir/title1.png")
  enlarged=$(difference "$run_dir/title.png" "$run_dir/title_enlarged.png")
  echo "program test: the title at scale $desktop_scale reduced differs from scale 1 by $reduced (RMSE), and from scale 1 enlarged by $enlarged"
  # The pictures drawn again for the scale differ from the scale-1 ones by their antialiased edges (about 0.085
  # here), a wrong or misplaced picture by far more (a blank window 0.3); one enlarged pixel by pixel is 0 from the
  # enlarged one.
  awk -v d="$reduced" 'BEGIN { exit !(d < 0.11) }' || fail "the title at scale $desktop_scale is not the picture at 1"
  awk -v d="$enlarged" 'BEGIN { exit !(d > 0.01) }' || fail "the title at scale $desktop_scale is the picture at 1 enlarged"
fi
echo "program test: title, a second start, ball without a box, menu, quit, the ends from outside, damaged pictures and a change of DPI all as expected (scale $desktop_scale)"
