#!/usr/bin/env bash
# swishbox.exe in C:\Spiele\Ünïcödé\ for a player whose profile is C:\users\Jürgen, on a Russian system whose code
# page (1251) has none of those letters: its data files saved and read back in his %APPDATA%\Swishbox, BACK.BMP found
# beside the program while the game runs from another folder, and TRANSFER opening the Transfer.htm beside it.
# Arguments: the paths of swishbox.exe, of the desktop keeper, of the game's BACK.BMP and of its site folder. The test
# makes a prefix and a screen of its own: Wine names the profile after $USER when it makes the prefix.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/../../scripts/xvfb.bash"
exe=$(realpath "$1")
keeper=$(realpath "$2")
back=$(realpath "$3")
site=$(realpath "$4")

work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
install_folder='C:\Spiele\Ünïcödé'
installed="$WINEPREFIX/drive_c/Spiele/Ünïcödé"
data="$WINEPREFIX/drive_c/users/Jürgen/AppData/Roaming/Swishbox"
opened="$work/opened"

# The locale is built for the test alone, and only Wine's processes have it and the user's name: the tools here
# keep reading numbers as they always do. The stand-in browser opener records the address it is given.
mkdir -p "$work/locales" "$work/bin" "$work/run" "$WINEPREFIX"
localedef -i ru_RU -f UTF-8 "$work/locales/ru_RU.UTF-8"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' "$opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
jurgen=(USER=Jürgen LOGNAME=Jürgen LOCPATH="$work/locales" LC_ALL=ru_RU.UTF-8 PATH="$work/bin:$PATH")
as_jurgen() { env "${jurgen[@]}" "$@"; }

start_xvfb 1024x768x24 -wr
game_pid=
stop_all() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null
  as_jurgen wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap stop_all EXIT

# The screen at the failure is kept beside the test for a look.
fail() {
  import -window root "$PWD/unicode_paths_failure.png" 2>/dev/null || true
  echo "unicode paths test: $* (screen in $PWD/unicode_paths_failure.png)" >&2
  exit 1
}

# As scripts/test-windows makes the run's prefix; and a page on disk opens in the browser, as on Windows (this prefix
# links no program to .htm files).
as_jurgen wineserver -p >/dev/null 2>&1
as_jurgen wine wineboot >/dev/null 2>&1
as_jurgen wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f >/dev/null 2>&1
as_jurgen wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
as_jurgen wine reg add 'HKCR\.htm' /ve /d htmlfile /f >/dev/null 2>&1
[[ -d "$WINEPREFIX/drive_c/users/Jürgen" ]] || fail "Wine did not name the profile Jürgen: $(ls "$WINEPREFIX/drive_c/users")"
as_jurgen wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP 2>/dev/null | grep -q 1251 ||
  fail "the system's code page is not 1251"

mkdir -p "$installed"
cp "$exe" "$back" "$installed/"
cp -r "$site" "$installed/site"
as_jurgen wine "$keeper" >/dev/null 2>&1 &
as_jurgen wine "$keeper" --ready >/dev/null 2>&1

start_game() {
  (cd "$work/run" && exec env "${jurgen[@]}" wine "$install_folder\\swishbox.exe" >/dev/null 2>&1) &
  game_pid=$!
}
finish_game() {
  local code=0
  wait "$game_pid" || code=$?
  game_pid=
  [[ $code == 0 ]] || fail "swishbox.exe ended with code $code"
}
ball_window() { { xdotool search --onlyvisible --name '^Swishbox$' 2>/dev/null || true; } | head -n1; }
# "width height left top" of the ball window, empty while there is none.
ball_box() {
  local window
  window=$(ball_window)
  [[ -n "$window" ]] || return 0
  xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h, x, y }'
}
# Waits until the ball window is W wide (and H high, when given) and has kept its place for three looks.
wait_for_ball() {
  local last= now same=0
  for _ in $(seq 80); do
    now=$(ball_box)
    read -r w h _ _ <<<"${now:-0 0 0 0}"
    if [[ $w == "$1" && ( -z "${2:-}" || $h == "$2" ) && "$now" == "$last" ]]; then
      (( ++same >= 3 )) && { echo "$now"; return 0; }
    else
      same=0
    fi
    last=$now
    sleep 0.25
  done
  fail "the ball window never stood still at width $1${2:+ and height $2} (last: ${now:-none})"
}
press() { xdotool windowfocus --sync "$(ball_window)" key "$1"; }
click_in() {
  read -r _ _ x y <<<"$1"
  xdotool mousemove $((x + $2)) $((y + $3)) click "${4:-1}"
}

# First start, from a folder that is not the game's: the title, then full screen over the court picture found
# beside the program (the screen is that picture but for the ball and the hint panel), and Escape quits and saves.
start_game
wait_for_ball 546 >/dev/null
press Escape
wait_for_ball 1024 >/dev/null
sleep 1
difference=$({ import -window root png:- | compare -metric RMSE png:- "$back" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/')
awk -v d="$difference" 'BEGIN { exit !(d < 0.2) }' || fail "the screen is not the court picture (RMSE $difference)"
press Escape
finish_game
[[ $(stat -c %s "$data/Options.dat" 2>/dev/null) == 148 ]] || fail "no options file of 148 bytes (143 and the ball) in $data"
[[ $(stat -c %s "$data/Serocs.dat" 2>/dev/null) == 1200 ]] || fail "no high-score file of 1200 bytes in $data"

# Read back: options that play over the live desktop, and a top name of the 2 MIN CLOCK list that the transfer text
# carries disguised (each byte one higher, a space as "!").
printf '000000000000000' | dd of="$data/Options.dat" bs=1 seek=123 conv=notrunc status=none
printf 'Read Back           ' | dd of="$data/Serocs.dat" bs=1 seek=0 conv=notrunc status=none
start_game
wait_for_ball 546 >/dev/null
press Escape
ball=$(wait_for_ball 51 51)
# The top page's INTERNET row, then the INTERNET page's TRANSFER row.
click_in "$ball" 25 25 3
page=$(wait_for_ball 160 300)
click_in "$page" 80 107
page=$(wait_for_ball 310)
click_in "$page" 80 147
for _ in $(seq 80); do
  [[ -s "$opened" ]] && break
  sleep 0.25
done
[[ -s "$opened" ]] || fail "TRANSFER opened nothing"
address=$(head -n1 "$opened")
[[ $address == file://* ]] || fail "TRANSFER opened $address"
path=${address#file://}
path=$(printf '%b' "${path//%/\\x}")
[[ -f "$path" && $(realpath "$path") == $(realpath "$installed/site/Transfer.htm") ]] ||
  fail "TRANSFER opened $address, not the Transfer.htm in $install_folder\\site"
transfer=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
[[ $transfer == *'Sfbe!Cbdl!!!!!!!!!!!~'* ]] || fail "the transfer text does not carry the name read back: $transfer"
# LAST MENU, then Escape leaves the menu and Escape quits.
click_in "$page" 80 227
wait_for_ball 160 300 >/dev/null
press Escape
wait_for_ball 51 51 >/dev/null
press Escape
finish_game
[[ $(dd if="$data/Options.dat" bs=1 skip=123 count=15 status=none) == 000000000000000 ]] ||
  fail "the options saved at the end lost the switches they were read with"
echo "unicode paths test: files saved and read back in $data, the court picture, and $address opened"
