#!/usr/bin/env bash
# The installer under Wine, as a player without administrator rights has it: a silent install puts the game, its
# picture and its pages in %LOCALAPPDATA%\Programs\Swishbox, a Start-menu shortcut with the game's icon and the
# uninstall entry; the game starts from the shortcut; then the uninstall entry's quiet command leaves nothing of the
# program and keeps the high scores and options.
# Arguments: the paths of the installer, of the desktop keeper, of the game's BACK.BMP and of its site folder, then the
# version and the maker the build names. The test makes a prefix and a screen of its own.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/../../scripts/xvfb.bash"
installer=$(realpath "$1")
keeper=$(realpath "$2")
back=$(realpath "$3")
site=$(realpath "$4")
version=$5
maker=$6

work=$(mktemp -d)
# Wine's menu builder would hand the shortcut to this machine's own desktop menus.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
user=$(id -un)
profile="$WINEPREFIX/drive_c/users/$user"
windows_folder="C:\\users\\$user\\AppData\\Local\\Programs\\Swishbox"
installed="$profile/AppData/Local/Programs/Swishbox"
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Swishbox.lnk"
windows_shortcut="C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Swishbox.lnk"
data="$profile/AppData/Roaming/Swishbox"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Swishbox'

start_xvfb 1024x768x24 -wr
game_pid=
stop_all() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null
  wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap stop_all EXIT

# The screen at the failure is kept beside the test for a look.
fail() {
  import -window root "$PWD/installer_failure.png" 2>/dev/null || true
  echo "installer test: $* (screen in $PWD/installer_failure.png)" >&2
  exit 1
}

# What Explorer's properties show of a program.
version_value() { strings -el "$1" | grep -A1 -x "$2" | sed -n 2p; }
expect_maker() {
  for field in CompanyName LegalCopyright; do
    [[ $(version_value "$1" "$field") == *"$maker"* ]] || fail "$(basename "$1") has no $field of $maker"
  done
}
expect_maker "$installer"
grep -aq 'requestedExecutionLevel level="asInvoker"' "$installer" || fail "the installer asks for an administrator"

# As scripts/test-windows makes the run's prefix.
mkdir -p "$WINEPREFIX" "$work/run"
wineserver -p >/dev/null 2>&1
wine wineboot >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine "$keeper" >/dev/null 2>&1 &
wine "$keeper" --ready >/dev/null 2>&1

code=0
(cd "$work/run" && wine "$installer" /S >/dev/null 2>&1) || code=$?
[[ $code == 0 ]] || fail "the silent install ended with code $code"

# The files, the shortcut (its icon taken from the game) and the uninstall entry.
[[ -f "$installed/swishbox.exe" && -f "$installed/uninstall.exe" ]] || fail "no swishbox.exe and uninstall.exe in $installed"
expect_maker "$installed/swishbox.exe"
cmp -s "$back" "$installed/BACK.BMP" || fail "BACK.BMP was not put beside the game"
diff -r "$site" "$installed/site" >/dev/null || fail "the site folder was not put beside the game whole"
[[ -f "$shortcut" ]] || fail "no Start-menu shortcut"
# The shortcut's flags (bytes 20 to 23) say it has an icon location; the game is named as its target and its icon.
flags=$(od -An -tu4 -j20 -N4 "$shortcut" | tr -d ' ')
(( flags & 0x40 )) || fail "the shortcut has no icon"
strings -el "$shortcut" | grep -qF "$windows_folder\\swishbox.exe" || fail "the shortcut does not name the installed game"

declare -A entry
while read -r name type value; do
  [[ $type == REG_* ]] && entry[$name]=$value
done < <(wine reg query "$key" 2>/dev/null | tr -d '\r')
kilobytes=$(du -sk --apparent-size --exclude=uninstall.exe "$installed" | cut -f1)
estimated=$(( ${entry[EstimatedSize]:-0} ))
expected=(
  "DisplayName=Swishbox"
  "DisplayIcon=$windows_folder\\swishbox.exe,0"
  "DisplayVersion=$version"
  "Publisher=$maker"
  "UninstallString=\"$windows_folder\\uninstall.exe\""
  "QuietUninstallString=\"$windows_folder\\uninstall.exe\" /S"
  "InstallLocation=$windows_folder"
  "NoModify=0x1"
  "NoRepair=0x1"
)
for pair in "${expected[@]}"; do
  [[ "${entry[${pair%%=*}]:-}" == "${pair#*=}" ]] ||
    fail "the uninstall entry's ${pair%%=*} is '${entry[${pair%%=*}]:-}', not '${pair#*=}'"
done
(( estimated > kilobytes * 9 / 10 && estimated < kilobytes * 11 / 10 )) ||
  fail "the uninstall entry estimates $estimated KB for $kilobytes KB of files"

# The shortcut starts the installed game: its title, then a first start full screen over the picture beside it;
# Escape quits and saves the options.
ball_window() { { xdotool search --onlyvisible --name '^Swishbox$' 2>/dev/null || true; } | head -n1; }
wait_for_ball_width() {
  local window width=
  for _ in $(seq 80); do
    window=$(ball_window)
    [[ -n "$window" ]] && width=$(xwininfo -id "$window" | awk '/Width:/ { print $NF }')
    [[ $width == "$1" ]] && return 0
    sleep 0.25
  done
  fail "the game's window never came to be $1 wide (last: ${width:-none})"
}
press() { xdotool windowfocus --sync "$(ball_window)" key "$1"; }
(cd "$work/run" && exec wine start "$windows_shortcut" >/dev/null 2>&1) &
game_pid=$!
wait_for_ball_width 546
# While the game runs its program cannot be removed: the uninstaller says so and stops (run in place with _?=, it
# waits for its end; NSIS ends a stopped run with code 2).
code=0
wine "$windows_folder\\uninstall.exe" /S "_?=$windows_folder" >/dev/null 2>&1 || code=$?
[[ $code == 2 && -f "$installed/swishbox.exe" ]] || fail "the uninstall went on while the game ran (code $code)"
press Escape
wait_for_ball_width 1024
sleep 1
difference=$({ import -window root png:- | compare -metric RMSE png:- "$back" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/')
awk -v d="$difference" 'BEGIN { exit !(d < 0.2) }' || fail "the screen is not the court picture (RMSE $difference)"
press Escape
wait "$game_pid" || true
game_pid=
for _ in $(seq 40); do
  [[ -z $(xdotool search --name '^Swishbox$' 2>/dev/null || true) ]] && break
  sleep 0.25
done
[[ -z $(xdotool search --name '^Swishbox$' 2>/dev/null || true) ]] || fail "the game did not quit with Escape"
[[ -f "$data/Options.dat" && -f "$data/Serocs.dat" ]] || fail "the game saved no options and high scores in $data"
cp -a "$data" "$work/data-before"

# The quiet uninstall as Apps & features runs it; the uninstaller goes on from a copy of itself and returns at once.
quiet=${entry[QuietUninstallString]}
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
read -r -a arguments <<<"${quiet#\"$uninstaller\"}"
code=0
wine "$uninstaller" "${arguments[@]}" >/dev/null 2>&1 || code=$?
[[ $code == 0 ]] || fail "the quiet uninstall ended with code $code"
for _ in $(seq 120); do
  [[ ! -e "$installed" ]] && ! wine reg query "$key" >/dev/null 2>&1 && break
  sleep 0.25
done
[[ ! -e "$installed" ]] || fail "the uninstall left $(cd "$installed" && find . -mindepth 1 | paste -sd ' ')"
! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstall left its entry"
[[ ! -e "$shortcut" ]] || fail "the uninstall left the Start-menu shortcut"
diff -r "$work/data-before" "$data" >/dev/null || fail "the uninstall touched the high scores or options"
echo "installer test: installed, started from the Start menu, uninstalled without a trace but the player's data"
